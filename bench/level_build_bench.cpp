// Building a level headless, as a level change does: the old scene goes, the
// level's file is read and built, and every component is created. The intro
// is loaded first, so the persistent managers exist as in a real run.
//   BM_LevelBuild/N   level N again and again: its sprites and prefabs cached
//   BM_LevelTour      every level once in order, from a fresh
//                     start, as a player meets them: the slowest and the mean
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/ads/test_ad_network.h"
#include "engine/app/register_engine.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/pointer_input.h"
#include "game/register_game.h"

namespace {

using namespace Engine;

class Session {
public:
    Session() {
        Log::SetStderr(false);
        RegisterEngineComponents();
        Game::RegisterGameComponents();
        std::error_code ec;
        _data = std::filesystem::temp_directory_path(ec) / ("riddlebox-bench-" + std::to_string(std::random_device{}()));
        assets = std::make_shared<Assets>(RIDDLEBOX_CONTENT_DIR);
        runtime = std::make_unique<Runtime>();
        runtime->SetAssets(assets);
        runtime->SetPreferences(Preferences::Open(_data / Preferences::FileName));
        AudioSystem::Install(*runtime, std::make_unique<SilentAudioBackend>(), AudioMixer::Load(*assets));
        PointerInput::Install(*runtime);
        TestAdSettings ads;
        ads.mode = TestAdSettings::Mode::Off;
        TestAdNetwork::Install(*runtime, ads);
        runtime->Scenes().LoadSceneList(*assets);
        runtime->Scenes().LoadScene(0);
        runtime->Step(1.0f / 60);
    }
    ~Session() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(_data, ec);
    }
    int Levels() { return runtime->Scenes().SceneCount() - 1; }

    std::shared_ptr<Assets> assets;
    std::unique_ptr<Runtime> runtime;

private:
    std::filesystem::path _data;
};

void BM_LevelBuild(benchmark::State& state) {
    Session session;
    int level = static_cast<int>(state.range(0));
    if (level > session.Levels()) {
        state.SkipWithError("no such level");
        return;
    }
    session.runtime->Scenes().LoadScene(level);
    for (auto _ : state) session.runtime->Scenes().LoadScene(level);
    state.counters["components"] = static_cast<double>(session.runtime->Scenes().ComponentCount());
}
BENCHMARK(BM_LevelBuild)->DenseRange(1, 100)->Unit(benchmark::kMillisecond);

void BM_LevelTour(benchmark::State& state) {
    double slowest = 0, total = 0;
    int slowestLevel = 0, levels = 0;
    for (auto _ : state) {
        Session session;
        levels = session.Levels();
        for (int level = 1; level <= levels; ++level) {
            auto start = std::chrono::steady_clock::now();
            session.runtime->Scenes().LoadScene(level);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            total += ms;
            if (ms > slowest) slowest = ms, slowestLevel = level;
            // A frame between levels, as a real change has.
            session.runtime->Step(1.0f / 60);
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_level"] = slowestLevel;
    state.counters["mean_ms"] = levels ? total / (levels * static_cast<double>(state.iterations())) : 0;
}
BENCHMARK(BM_LevelTour)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
