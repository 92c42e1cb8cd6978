// The stored skipped-levels text as a damaged or edited store may hold it. Any
// bytes give either a list without a message or the empty list with one logged
// line; a list read without a message is exactly what encoding it writes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/managers/int_array_preference.h"

namespace {

int errors = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderr(false);
    Engine::Log::AddSink([](Engine::LogLevel level, std::string_view) { errors += level == Engine::LogLevel::Error; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Resources::Scripts::Managers::DecodeIntArray;
    using Resources::Scripts::Managers::EncodeIntArray;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    errors = 0;
    const std::vector<int> list = DecodeIntArray(text, "skippedLevels");
    if (errors > 1 || (errors == 1 && !list.empty())) __builtin_trap();
    if (errors == 0 && EncodeIntArray(list) != text) __builtin_trap();
    return 0;
}
