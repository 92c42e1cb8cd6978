// The display scale a window follows and window points on the canvas.
#include "engine/app/window_scale.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace Engine {
namespace {

struct ScaleCase {
    const char* name;
    int forced;
    const char* gdkScale;
    float ddpi;
    int scale;
};

class DisplayScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DisplayScaleTest, ComesFromTheOptionThenGdkScaleThenTheDensity) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(DisplayScale(c.forced, c.gdkScale, c.ddpi), c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DisplayScaleTest,
    ::testing::Values(ScaleCase{"ForcedWinsOverAll", 2, "3", 96, 2}, ScaleCase{"GdkScaleOverTheDensity", 0, "2", 96, 2},
                      ScaleCase{"GdkScaleNotANumberIsIgnored", 0, "2x", 192, 2},
                      ScaleCase{"GdkScaleOutOfRangeIsIgnored", 0, "9", 96, 1},
                      ScaleCase{"EmptyGdkScaleIsIgnored", 0, "", 288, 3}, ScaleCase{"PlainDisplay", 0, nullptr, 96, 1},
                      ScaleCase{"SlightlyDenseStaysAtOne", 0, nullptr, 120, 1},
                      ScaleCase{"TwiceTheDensity", 0, nullptr, 192, 2}, ScaleCase{"UnknownDensity", 0, nullptr, 0, 1}),
    CaseName());

struct MapCase {
    const char* name;
    int windowWidth, windowHeight;  // points
    int outputWidth, outputHeight;  // drawable pixels
    Vector2 point;                  // in the window
    Vector2 canvas;
};

class WindowToCanvasTest : public ::testing::TestWithParam<MapCase> {};

// The same place on the canvas whether the drawable has one or two pixels per point.
TEST_P(WindowToCanvasTest, MapsWindowPointsThroughTheDrawable) {
    const MapCase& c = GetParam();
    Vector2 got = WindowToCanvas(CanvasView(c.outputWidth, c.outputHeight), c.point, c.windowWidth, c.windowHeight);
    EXPECT_NEAR(got.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(got.y, c.canvas.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, WindowToCanvasTest,
    ::testing::Values(MapCase{"OnePixelPerPoint", 540, 960, 540, 960, {135, 240}, {270, 1440}},
                      MapCase{"TwoPixelsPerPoint", 540, 960, 1080, 1920, {135, 240}, {270, 1440}},
                      MapCase{"TwoPixelsPerPointCorner", 540, 960, 1080, 1920, {540, 960}, {1080, 0}},
                      // A landscape 2x window: the canvas starts 696.25 pixels (348.125 points) in.
                      MapCase{"TwoPixelsPerPointLetterboxed", 1000, 540, 2000, 1080, {348.125f, 0}, {0, 1920}},
                      MapCase{"WindowWithoutAreaDividesByOne", 0, 0, 1080, 1920, {0, 0}, {0, 1920}}),
    CaseName());

}  // namespace
}  // namespace Engine
