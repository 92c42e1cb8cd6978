// How the idle frame and a scene load grow with the object count: N objects,
// as N / 2 buttons (an image and a button, with a label child) on one canvas, the frame stepped with
// the renderer on a 720 x 1280 offscreen surface. bench/compare reads the
// ratios: linear growth keeps time per object flat. The *PerObject rows show
// that time across 128 to 65,536 objects (bench/compare leaves them out):
//   build/bench/growth_bench --benchmark_filter=PerObject
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/app/register_engine.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_arena.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/runtime.h"

namespace {

using Json = nlohmann::json;

std::string ButtonsScene(int count) {
    Json children = Json::array();
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>((i % 10) * 108), y = static_cast<float>((i / 10) % 20 * 96);
        Json label{{"name", "Label"},
                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                   {"components", Json::array({Json{{"type", "Text"}, {"text", "B" + std::to_string(i % 50)}, {"fontSize", 28}}})}};
        children.push_back({{"name", "B" + std::to_string(i)},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                      {"anchoredPosition", {x, y}}, {"size", {100, 90}}}},
                            {"components", Json::array({Json{{"type", "Image"}, {"sprite", "ui/button_primary"}},
                                                        Json{{"type", "Button"}}})},
                            {"children", Json::array({label})}});
    }
    Json canvas{{"name", "Canvas"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                {"components", Json::array({Json{{"type", "Canvas"}}})},
                {"children", children}};
    return Json{{"objects", Json::array({canvas})}}.dump();
}

struct Fixture {
    Fixture() {
        Engine::Log::SetStderr(false);
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        Engine::RegisterEngineComponents();
        runtime.SetAssets(std::make_shared<Engine::Assets>(RIDDLEBOX_CONTENT_DIR));
        std::string error;
        backend = Engine::SdlRenderBackend::Offscreen(720, 1280, Engine::FontSet::Standard(RIDDLEBOX_CONTENT_DIR), error);
        renderer = std::make_unique<Engine::Renderer>(runtime.Scenes(), *backend);
        runtime.AddSystem(renderer.get(), Engine::SystemOrder::Drawing);
    }
    ~Fixture() {
        runtime.RemoveSystem(renderer.get());
        runtime.Scenes().LoadSceneFromText(R"({"objects": []})", "empty.json", "Empty", 0);
        renderer.reset();
        backend.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Engine::Runtime runtime;
    std::unique_ptr<Engine::SdlRenderBackend> backend;
    std::unique_ptr<Engine::Renderer> renderer;
};

void BM_IdleFrame(benchmark::State& state) {
    Fixture f;
    f.runtime.Scenes().LoadSceneFromText(ButtonsScene(static_cast<int>(state.range(0) / 2)), "bench.json", "Bench", 0);
    for (int i = 0; i < 3; ++i) f.runtime.Step(1.0f / 60);  // starts, layout, the first drawing
    for (auto _ : state) f.runtime.Step(1.0f / 60);
}
BENCHMARK(BM_IdleFrame)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
    Fixture f;
    const std::string text = ButtonsScene(static_cast<int>(state.range(0) / 2));
    for (auto _ : state) f.runtime.Scenes().LoadSceneFromText(text, "bench.json", "Bench", 0);
}
BENCHMARK(BM_LoadScene)->Arg(128)->Arg(8192)->Unit(benchmark::kMillisecond);

// The same, with the time per object as a counter ("per_object", in seconds).
void PerObject(benchmark::State& state) {
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
void BM_IdleFramePerObject(benchmark::State& state) {
    BM_IdleFrame(state);
    PerObject(state);
}
void BM_LoadScenePerObject(benchmark::State& state) {
    BM_LoadScene(state);
    PerObject(state);
}
// The JSON half of a load alone: the scene's text parsed into the arena a
// load uses, and released.
void BM_ParseScenePerObject(benchmark::State& state) {
    const std::string text = ButtonsScene(static_cast<int>(state.range(0) / 2));
    for (auto _ : state) {
        Engine::JsonArena document(Engine::JsonArena::ExpectedSize(text.size()));
        document.Parse(text);
        benchmark::DoNotOptimize(document.Root());
    }
    PerObject(state);
}
BENCHMARK(BM_IdleFramePerObject)->RangeMultiplier(4)->Range(128, 65536)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadScenePerObject)->RangeMultiplier(4)->Range(128, 65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseScenePerObject)->RangeMultiplier(4)->Range(128, 65536)->Unit(benchmark::kMillisecond);

}  // namespace
