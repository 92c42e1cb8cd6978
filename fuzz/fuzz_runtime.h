// A headless game for the fuzz targets, set up once per process: every engine
// and game component registered, the real content folder (sprites and clips
// stay cached from input to input, as they do in a running game), the logs
// silenced, and a preference store on a scratch file. Each input then runs on
// a fresh runtime over those, torn down before the input ends (libFuzzer takes
// memory still held after an input for a leak and checks it again, slowly), so
// that nothing carries over from one input to the next but the caches and the
// store, which is emptied.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"

namespace Fuzz {

class GameRuntime {
public:
    static GameRuntime& Get();
    ~GameRuntime();

    // Runs fn on a runtime made for it and torn down after it.
    template <typename Fn>
    void Run(Fn&& fn) {
        Engine::Runtime& runtime = Fresh();
        fn(runtime);
        TearDown();
    }
    Engine::Assets& Assets() { return *_assets; }

private:
    GameRuntime();
    Engine::Runtime& Fresh();
    void TearDown();

    std::filesystem::path _scratch;
    std::shared_ptr<Engine::Assets> _assets;
    std::shared_ptr<Engine::Preferences> _prefs;
    std::string _mixerText;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace Fuzz
