/*
 * Lays out small tiles in a grid and compares their corners and sizes on the canvas with values
 * worked out by hand. A helper builds each scene from the grid's settings and a number of tiles,
 * and two others read back a tile's world rectangle. Changes made after loading need a frame step
 * before the tiles have moved.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

class GridLayoutGroupTest : public UiTest {
protected:
    // `grid` is taken by value, so adding the type leaves the caller's object alone. Tiles start
    // at 10 by 10, so any other size comes from the layout.
    void LoadGrid(Json grid, int tiles, float width = 500) {
        Json children = Json::array();
        for (int i = 0; i < tiles; ++i) children.push_back(Box("T" + std::to_string(i), 0, 0, 10, 10));
        grid["type"] = "GridLayoutGroup";
        // The grid's top-left corner is at (100, 1800) on the canvas.
        Load(CanvasScene(Json::array({Box("Grid", 100, 1300, width, 500, Json::array({grid}), children)})));
    }
    // Upper-left corner of a tile on the canvas.
    Vector2 Corner(int i) {
        Vector2 mn, mx;
        h.Find("/Canvas/Grid/T" + std::to_string(i))->WorldRect(mn, mx);
        // Canvas y runs up, so the upper-left corner joins the smallest x with the largest y.
        return {mn.x, mx.y};
    }
    Vector2 Size(int i) {
        Vector2 mn, mx;
        h.Find("/Canvas/Grid/T" + std::to_string(i))->WorldRect(mn, mx);
        return mx - mn;
    }
};

TEST_F(GridLayoutGroupTest, FixedColumnsFillRowsFromTheTopLeft) {
    LoadGrid({{"cellSize", {100, 80}}, {"spacing", {10, 20}}, {"padding", {{"left", 20}, {"top", 30}}},
              {"constraint", "FixedColumnCount"}, {"constraintCount", 3}},
             7);
    struct Cell {
        int index;
        Vector2 corner;
    };
    // The padding puts the first corner at (100 + 20, 1800 - 30) = (120, 1770). Columns are 100 +
    // 10 apart and rows 80 + 20, so tile 5, in column 2 of row 1, starts at (340, 1670).
    for (Cell c : {Cell{0, {120, 1770}}, Cell{1, {230, 1770}}, Cell{2, {340, 1770}}, Cell{3, {120, 1670}},
                   Cell{5, {340, 1670}}, Cell{6, {120, 1570}}}) {
        EXPECT_NEAR(Corner(c.index).x, c.corner.x, 1e-3) << "tile " << c.index;
        EXPECT_NEAR(Corner(c.index).y, c.corner.y, 1e-3) << "tile " << c.index;
    }
    EXPECT_NEAR(Size(4).x, 100, 1e-3);
    EXPECT_NEAR(Size(4).y, 80, 1e-3);
}

TEST_F(GridLayoutGroupTest, InactiveChildrenLeaveNoGapAndFlexibleColumnsFitTheWidth) {
    // Three columns take 3 * 100 + 2 * 10 = 320 of the 420; a fourth would need 430.
    LoadGrid({{"cellSize", {100, 100}}, {"spacing", {10, 10}}}, 6, 420);  // room for 3 columns, not 4
    EXPECT_NEAR(Corner(3).x, 100, 1e-3);
    EXPECT_NEAR(Corner(3).y, 1690, 1e-3);

    h.Find("/Canvas/Grid/T1")->SetActive(false);
    h.Step();
    EXPECT_NEAR(Corner(2).x, 210, 1e-3) << "tile 2 moves into the place of the hidden tile 1";
    EXPECT_NEAR(Corner(3).x, 320, 1e-3);
    EXPECT_NEAR(Corner(4).y, 1690, 1e-3);
}

TEST_F(GridLayoutGroupTest, CentredBlockAndFittedHeight) {
    LoadGrid({{"cellSize", {100, 100}}, {"constraint", "FixedColumnCount"}, {"constraintCount", 2},
              {"childAlignment", "UpperCenter"}, {"padding", {0, 0, 10, 15}}, {"fitHeight", true}},
             5);
    // Two columns of 100 leave 300 of the width 500, and half of that goes on the left. Five tiles
    // in two columns make three rows.
    EXPECT_NEAR(Corner(0).x, 100 + (500 - 200) / 2.0f, 1e-3);
    EXPECT_NEAR(h.Find("/Canvas/Grid")->RectSize().y, 10 + 300 + 15, 1e-3) << "three rows and the padding";
}

TEST_F(GridLayoutGroupTest, BadPaddingIsReportedAndLeavesTheDefault) {
    // Loads through the harness directly because the test needs the report.
    auto report = h.LoadText(CanvasScene(Json::array(
        {Box("Grid", 0, 0, 100, 100, Json::array({Json{{"type", "GridLayoutGroup"}, {"padding", "wide"}}}))})));
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].find("padding"), std::string::npos) << report.faults[0];
    EXPECT_EQ(h.Get<GridLayoutGroup>("/Canvas/Grid")->padding, Padding{});
}

}  // namespace
}  // namespace Engine
