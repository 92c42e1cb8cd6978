// The test harness: a runtime with the real content folder (or one a test
// writes), a preference store in a scratch folder, captured logs, the
// headless platform services (silent sound, pointer input, an ad network that
// never fills), and frames stepped at a chosen delta time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/assets/assets.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loader.h"
#include "support/scratch_folder.h"

namespace Engine {

std::filesystem::path ContentDir();  // the repository's content/

class Harness {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // contentRoot: the content folder the assets come from (default: the real one).
    explicit Harness(std::filesystem::path contentRoot = ContentDir());
    ~Harness();

    Runtime& GetRuntime() { return *_runtime; }
    SceneManager& Scenes() { return _runtime->Scenes(); }
    Preferences& Prefs() { return *_prefs; }
    Assets& GetAssets() { return *_assets; }
    const LogCapture& Logs() const { return _logs; }
    LogCapture& Logs() { return _logs; }
    const std::filesystem::path& DataDir() const { return _data.Path(); }

    // Loads a scene from JSON text; faults go to the report (and the error log).
    LoadReport LoadText(std::string_view json, std::string sceneName = "Test", int buildIndex = 1);
    void Step(int frames = 1, float dt = FrameTime);
    // Steps until `seconds` of unscaled game time have passed.
    void StepSeconds(double seconds, float dt = FrameTime);
    // Reopens the preference store from its file, as a relaunch would.
    void ReopenPreferences();
    // Tears the runtime down and makes a new one on the same store: a relaunch.
    void Relaunch();

    SceneObject* Find(std::string_view path) { return Scenes().FindByPath(path); }
    // Presses and releases over the centre of the object at `path` through the
    // pointer input, then steps one frame. False (and a test failure) when the
    // object does not exist.
    bool Tap(std::string_view path);
    template <typename T>
    T* Get(std::string_view path) {
        SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

private:
    void MakeRuntime();

    ScratchFolder _data;
    LogCapture _logs;
    std::filesystem::path _contentRoot;
    std::shared_ptr<Assets> _assets;
    std::shared_ptr<Preferences> _prefs;
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace Engine
