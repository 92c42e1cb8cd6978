// One frame of 200 sprites and 50 labels, drawn headless with the software
// renderer on a 540 x 960 offscreen surface: the whole frame, the scene walk
// alone, and a frame where nothing changed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/app/register_engine.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/runtime.h"

namespace {

using Json = nlohmann::json;

// Measures three costs of drawing one generated scene with a software backend and no window.
// SceneText writes the scene as JSON, and Fixture loads it into a runtime and opens the offscreen
// backend. Each benchmark builds its own Fixture ahead of its timed loop, so set-up stays out of
// the figures. From there the scene is turned into a DrawList and the backend renders that list,
// either by direct calls or through a Renderer.
const char* const Sprites[] = {"ui/button_primary", "ui/dialog_panel", "levels/wheel/wooden_wheel",
                               "Graphics/Textures/Levels/Level1/Fruits/01_apple"};

std::string SceneText() {
    Json children = Json::array();
    for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>((i % 10) * 108), y = static_cast<float>((i / 10) * 96);
        // The sprites take turns by i % 4, and the one at index 1 gets a border of 40, so sliced
        // and plain images are mixed in the same frame.
        Json image{{"type", "Image"}, {"sprite", Sprites[i % 4]}, {"sliceBorder", i % 4 == 1 ? 40 : 0}};
        // Ten columns 108 apart and twenty rows 96 apart: sprite 199 sits at x = 972, y = 1824.
        // Those with i % 5 == 0 are turned by 15, which makes 40 rotated images, in columns 0 and
        // 5.
        children.push_back({{"name", "S" + std::to_string(i)},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                      {"anchoredPosition", {x, y}}, {"size", {100, 90}}}},
                            {"rotation", {0, 0, i % 5 == 0 ? 15 : 0}},
                            {"components", Json::array({image})}});
    }
    for (int i = 0; i < 50; ++i) {
        Json text{{"type", "Text"}, {"text", "Label " + std::to_string(i) + " Ελληνικά Кириллица"}, {"fontSize", 32}};
        // Labels alternate between two columns, so neighbours in one column are 76 apart and their
        // 40-high boxes don't overlap.
        children.push_back({{"name", "T" + std::to_string(i)},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                      {"anchoredPosition", {(i % 2) * 540, i * 38}}, {"size", {520, 40}}}},
                            {"components", Json::array({text})}});
    }
    Json canvas{{"name", "Canvas"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                {"components", Json::array({Json{{"type", "Canvas"}}})},
                {"children", children}};
    return Json{{"objects", Json::array({canvas})}}.dump();
}

struct Fixture {
    Fixture() {
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        // Registration comes before the load, because the scene text refers to component types by
        // name.
        Engine::RegisterEngineComponents();
        runtime.SetAssets(std::make_shared<Engine::Assets>(RIDDLEBOX_CONTENT_DIR));
        runtime.Scenes().LoadSceneFromText(SceneText(), "bench.json", "Bench", 0);
        std::string error;
        backend = Engine::SdlRenderBackend::Offscreen(540, 960, Engine::FontSet::Standard(RIDDLEBOX_CONTENT_DIR), error);
    }
    ~Fixture() {
        // Members are destroyed only after this body ends, so the backend is released by hand
        // while SDL and its font and image libraries are still running.
        backend.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Engine::Runtime runtime;
    std::unique_ptr<Engine::SdlRenderBackend> backend;
};

void BM_DrawFrame(benchmark::State& state) {
    Fixture f;
    Engine::DrawList list;
    Engine::BuildDrawList(f.runtime.Scenes(), list);
    f.backend->Render(list);  // fills the texture caches
    for (auto _ : state) {
        Engine::BuildDrawList(f.runtime.Scenes(), list);
        f.backend->Render(list);
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    Fixture f;
    Engine::DrawList list;
    for (auto _ : state) {
        Engine::BuildDrawList(f.runtime.Scenes(), list);
        // Keeps the list observable, so the compiler can't drop the work of building it.
        benchmark::DoNotOptimize(list.items.data());
    }
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_UnchangedFrame(benchmark::State& state) {
    Fixture f;
    Engine::Renderer renderer(f.runtime.Scenes(), *f.backend);
    // The first draw happens outside the timing; the scene isn't touched afterwards.
    renderer.OnDraw();
    for (auto _ : state) renderer.OnDraw();
    // Shows whether the loop measured skipped frames: a count that grows with the iterations means
    // the frames were rendered again.
    state.counters["rendered"] = static_cast<double>(renderer.FramesRendered());
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
