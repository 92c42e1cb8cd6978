// Scene files through the real loader: parsing, prefab placements with their
// overrides (the real prefabs of content/), every field reader and the
// creation calls of the components built.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Fuzz::GameRuntime::Get().Run(
        [&](Engine::Runtime& runtime) { runtime.Scenes().LoadSceneFromText(text, "scenes/fuzz.json", "Fuzz", 1); });
    return 0;
}
