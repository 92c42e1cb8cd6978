#include "engine/render/canvas_view.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct Fit {
    int width, height;
    PixelRect viewport;
    float scale;
};

class CanvasViewFit : public ::testing::TestWithParam<Fit> {};

TEST_P(CanvasViewFit, CanvasIsCentredWithBarsOnTheLongSides) {
    const Fit& f = GetParam();
    CanvasView view(f.width, f.height);
    EXPECT_EQ(view.Viewport(), f.viewport);
    EXPECT_FLOAT_EQ(view.Scale(), f.scale);
    // The canvas corners land on the viewport's corners (y flips).
    Vector2 upperLeft = view.CanvasToOutput({0, 1920});
    Vector2 lowerRight = view.CanvasToOutput({1080, 0});
    EXPECT_NEAR(upperLeft.x, f.viewport.x, 0.5f);
    EXPECT_NEAR(upperLeft.y, f.viewport.y, 0.5f);
    EXPECT_NEAR(lowerRight.x, f.viewport.x + f.viewport.w, 0.5f);
    EXPECT_NEAR(lowerRight.y, f.viewport.y + f.viewport.h, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasViewFit,
                         ::testing::Values(Fit{540, 960, {0, 0, 540, 960}, 0.5f},         // exact aspect
                                           Fit{1920, 1080, {656, 0, 608, 1080}, 0.5625f},  // wide: side bars
                                           Fit{540, 1200, {0, 120, 540, 960}, 0.5f},       // tall: top and bottom bars
                                           Fit{0, 0, {0, 0, 1, 1}, 1.0f / 1920.0f}),       // minimised: still finite
                         [](const ::testing::TestParamInfo<Fit>& param) {
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

TEST(CanvasView, OutputAndCanvasMapBackAndForth) {
    CanvasView view(1920, 1080);
    for (Vector2 p : {Vector2{0, 0}, Vector2{540, 960}, Vector2{1080, 1920}, Vector2{-100, 2000}}) {
        Vector2 back = view.OutputToCanvas(view.CanvasToOutput(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // A click in the left bar is left of the canvas.
    EXPECT_LT(view.OutputToCanvas({100, 540}).x, 0);
}

}  // namespace
}  // namespace Engine
