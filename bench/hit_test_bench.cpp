// Hit testing a screen of 500 user-interface elements: 20 panels of 25 nested
// tiles, each tile an image with a label, the way a level-select grid or a
// busy puzzle screen is built.
#include <benchmark/benchmark.h>

#include "engine/app/register_engine.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;

// Times RaycastAll on a dense tree of overlapping rectangles. Screen builds the tree once through
// RectObject, and the benchmark then sweeps a point across it, reusing one result vector.
// RectObject zeroes both anchors and the pivot, so a position is an offset from the parent's
// corner and a size is absolute.
SceneObject* RectObject(SceneManager& scenes, const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
    SceneObject* o = scenes.CreateObject(name, parent);
    o->EnableRect(true);
    o->Rect().anchorMin = o->Rect().anchorMax = o->Rect().pivot = {0, 0};
    o->Rect().anchoredPosition = at;
    o->Rect().sizeDelta = size;
    return o;
}

struct Screen {
    Runtime runtime;
    Screen() {
        SceneManager& scenes = runtime.Scenes();
        SceneObject* canvas = RectObject(scenes, "Canvas", nullptr, {0, 0}, {1080, 1920});
        // Panels are 400 high but only 90 apart, so one point can lie in several of them.
        for (int p = 0; p < 20; ++p) {
            SceneObject* panel = RectObject(scenes, "Panel", canvas, {0, static_cast<float>(p) * 90}, {1080, 400});
            panel->AddComponent<Image>();
            // Six columns of 180 and four rows of 100 fill the 1080 x 400 panel exactly.
            for (int t = 0; t < 24; ++t) {
                Vector2 at{static_cast<float>(t % 6) * 180, static_cast<float>(t / 6) * 100};
                SceneObject* tile = RectObject(scenes, "Tile", panel, at, {170, 90});
                tile->AddComponent<Image>();
                SceneObject* label = RectObject(scenes, "Label", tile, {10, 10}, {150, 70});
                label->AddComponent<Text>()->text = "12";
            }
        }
    }
};

void BM_HitTestAll500(benchmark::State& state) {
    Screen screen;
    std::vector<RaycastResult> results;
    float x = 0;
    for (auto _ : state) {
        // The point moves 37 at a time up to 1110, just past the right edge, then returns to 0, so
        // successive tests meet different tiles and gaps.
        x = x > 1080 ? 0 : x + 37;
        RaycastAll(screen.runtime.Scenes(), {x, 960}, results);
        benchmark::DoNotOptimize(results.data());
    }
    // Counts the hits of the last point only, so it depends on where the sweep stopped.
    state.counters["hits"] = static_cast<double>(results.size());
}
BENCHMARK(BM_HitTestAll500);

}  // namespace
