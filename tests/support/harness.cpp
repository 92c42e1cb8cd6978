#include "support/harness.h"

#include "engine/register_engine.h"
#include "game/register_game.h"

namespace Engine {

std::filesystem::path ContentDir() { return RIDDLEBOX_CONTENT_DIR; }

Harness::Harness(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {
    Log::SetStderr(false);
    RegisterEngineComponents();
    Game::RegisterGameComponents();
    MakeRuntime();
}

Harness::~Harness() {
    _runtime.reset();
    Log::SetStderr(true);
}

void Harness::MakeRuntime() {
    _runtime.reset();
    _assets = std::make_shared<Assets>(_contentRoot);
    _prefs = Preferences::Open(_data.Path() / Preferences::FileName);
    _runtime = std::make_unique<Runtime>();
    _runtime->SetAssets(_assets);
    _runtime->SetPreferences(_prefs);
}

LoadReport Harness::LoadText(std::string_view json, std::string sceneName, int buildIndex) {
    LoadReport report;
    Scenes().LoadSceneFromText(json, "test.json", sceneName, buildIndex, &report);
    return report;
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) _runtime->Step(dt);
}

void Harness::StepSeconds(double seconds, float dt) {
    double end = _runtime->Clock().time + seconds - 1e-9;
    while (_runtime->Clock().time < end) _runtime->Step(dt);
}

void Harness::ReopenPreferences() {
    _prefs = Preferences::Open(_data.Path() / Preferences::FileName);
    _runtime->SetPreferences(_prefs);
}

void Harness::Relaunch() { MakeRuntime(); }

}  // namespace Engine
