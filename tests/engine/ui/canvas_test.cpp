/*
 * Checks how a 1080 by 1920 canvas is fitted into windows of other shapes and how points are
 * converted between the two. A table of window sizes drives one parameterized test of the scale,
 * the offset and both directions of the mapping. The remaining tests cover a window of size zero
 * and the same conversion reached through the main camera.
 */
#include <gtest/gtest.h>

#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace Engine {
namespace {

struct LetterboxCase {
    const char* name;
    int w, h;
    float scale;
    Vector2 offset;  // pixel of the canvas's upper-left corner
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, CanvasFitsCentredAndMapsBothWays) {
    const LetterboxCase& c = GetParam();
    Letterbox box = CanvasScaler::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3);
    EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3);

    // Canvas corners land on the letterbox corners (screen y down, canvas y up).
    Vector2 upperLeft = CanvasScaler::CanvasToScreen({0, 1920}, c.w, c.h);
    Vector2 lowerRight = CanvasScaler::CanvasToScreen({1080, 0}, c.w, c.h);
    EXPECT_NEAR(upperLeft.x, c.offset.x, 1e-3);
    EXPECT_NEAR(upperLeft.y, c.offset.y, 1e-3);
    EXPECT_NEAR(lowerRight.x, c.offset.x + 1080 * c.scale, 1e-2);
    EXPECT_NEAR(lowerRight.y, c.offset.y + 1920 * c.scale, 1e-2);

    // The window's centre is the canvas's centre; a point on a bar is off the canvas.
    Vector2 centre = CanvasScaler::ScreenToCanvas({c.w * 0.5f, c.h * 0.5f}, c.w, c.h);
    EXPECT_NEAR(centre.x, 540, 1e-2);
    EXPECT_NEAR(centre.y, 960, 1e-2);
    Vector2 corner = CanvasScaler::ScreenToCanvas({0, 0}, c.w, c.h);
    // A window that fits exactly gives (0, 1920), hence the inclusive comparisons. At 1920 by 1080
    // the corner lies on the left bar, with x about -1167.
    EXPECT_TRUE(corner.x <= 0 && corner.y >= 1920) << corner.x << ", " << corner.y;

    Vector2 p{123.5f, 1700.25f};
    Vector2 back = CanvasScaler::ScreenToCanvas(CanvasScaler::CanvasToScreen(p, c.w, c.h), c.w, c.h);
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
}

// The tighter side sets the scale and the space left over is halved. For 1920 by 1080 the scale is
// 1080 / 1920 = 0.5625, the canvas becomes 607.5 wide, and (1920 - 607.5) / 2 = 656.25 remains on
// each side.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(LetterboxCase{"Reference", 1080, 1920, 1, {0, 0}},
                                           LetterboxCase{"WideDesktop", 1920, 1080, 0.5625f, {656.25f, 0}},
                                           LetterboxCase{"TallPhone", 1080, 2400, 1, {0, 240}},
                                           LetterboxCase{"SmallTall", 540, 1200, 0.5f, {0, 120}}),
                         Engine::CaseName());

// Fitting into 0 by 0 by size alone would give a scale of 0, and dividing by it gives infinity or
// NaN.
TEST(CanvasScalerTest, EmptyWindowKeepsAFiniteMapping) {
    Vector2 p = CanvasScaler::ScreenToCanvas({10, 10}, 0, 0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CameraTest, MainCameraConvertsScreenPixelsOfTheCurrentWindow) {
    Harness h;
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, &Camera::Of(h.GetRuntime()));
    Vector3 w = camera->ScreenToWorld(Vector3{100, 20, 0});
    EXPECT_FLOAT_EQ(w.x, 100);
    // Screen y runs down and canvas y up, so 20 from the top is 1920 - 20 = 1900.
    EXPECT_FLOAT_EQ(w.y, 1900) << "without a window, screen and canvas differ only in y direction";

    camera->SetWindowSize(1920, 1080);
    Vector2 centre = camera->ScreenToWorld(Vector2{960, 540});
    EXPECT_NEAR(centre.x, 540, 1e-2);
    EXPECT_NEAR(centre.y, 960, 1e-2);
}

}  // namespace
}  // namespace Engine
