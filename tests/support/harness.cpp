#include "support/harness.h"

#include <gtest/gtest.h>

#include "engine/ads/test_ad_network.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/pointer_input.h"
#include "engine/app/register_engine.h"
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
    // The platform services of a headless run: silent sound, pointer input,
    // and an ad network that never fills (tests that need ads install their own).
    // The mixer always comes from the real content, so that a test's own small
    // content folder needs no mixer file.
    AudioSystem::Install(*_runtime, std::make_unique<SilentAudioBackend>(), AudioMixer::Load(Assets(ContentDir())));
    PointerInput::Install(*_runtime);
    TestAdSettings ads;
    ads.mode = TestAdSettings::Mode::Off;
    TestAdNetwork::Install(*_runtime, ads);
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
    // Unscaled: a full-screen ad holds the scaled clock, and the time still passes.
    double end = _runtime->Clock().unscaledTime + seconds - 1e-9;
    while (_runtime->Clock().unscaledTime < end) _runtime->Step(dt);
}

bool Harness::Tap(std::string_view path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    if (!o) return false;
    Vector2 min, max;
    o->WorldRect(min, max);
    Vector2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
    PointerInput& pointer = PointerInput::Install(*_runtime);
    pointer.QueueDown(centre);
    pointer.QueueUp(centre);
    Step();
    return true;
}

void Harness::ReopenPreferences() {
    _prefs = Preferences::Open(_data.Path() / Preferences::FileName);
    _runtime->SetPreferences(_prefs);
}

void Harness::Relaunch() { MakeRuntime(); }

}  // namespace Engine
