// Prefab files through the check that --check-content runs: the prefab built
// alone in a scratch scene, its "./" references resolved from its root.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/scene_loader.h"
#include "fuzz_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Fuzz::GameRuntime& game = Fuzz::GameRuntime::Get();
    game.Run([&](Engine::Runtime& runtime) {
        Engine::LoadReport report;
        Engine::SceneBuilder::CheckPrefabText(text, "prefabs/Fuzz.json", runtime.Scenes(), &game.Assets(), report);
    });
    return 0;
}
