// Localization files (the user-interface and the question file of a
// language) read into their records, as the localization manager reads them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/localization/localization_records.h"

using namespace Resources::Scripts::Localization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    Engine::ReadJsonRecord<LocalizationUiData>(text, &error);
    Engine::ReadJsonRecord<LocalizationQuestionData>(text, &error);
    return 0;
}
