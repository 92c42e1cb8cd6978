// The puzzles that put a dropped item back: after a banner lifted the level,
// the item goes back to its place in the lifted layout, not to the world
// position it had when the level started.
#include "game/user_actions/layout_place.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/ui_test_fixture.h"
#include "game/levels/small_drop/drop_text_changer.h"
#include "game/levels/small_drop/image_changer.h"
#include "game/levels/small_drop/red_ball_manager.h"
#include "game/levels/table_and_domino/domino_number_generator.h"
#include "game/levels/table_and_domino/table_manager.h"

namespace Engine {
namespace {

constexpr float Lift = 90;  // a banner's height

struct ReturnCase {
    // Becomes the last part of the test's name, where googletest takes only letters, digits and
    // underscores, and no two cases may share it.
    const char* name;
    Json component;  // on /Canvas/Panel/Puzzle; the item is /Canvas/Panel/Item, the drop area /Canvas/Panel/Area
    std::function<void(SceneObject& puzzle, SceneObject* item, SceneObject* area)> drop;
};

// Anchors at both corners with zero size stretch the label over its parent, so it needs no size of
// its own. Item and Area both carry one in every case, which lets a single scene serve all five
// puzzles.
Json Label() { return Json{{"name", "Label"}, {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                           {"components", Json::array({Json{{"type", "Text"}, {"text", "7"}}})}}; }

class ReturnsToItsPlace : public UiTest, public ::testing::WithParamInterface<ReturnCase> {};

// Order matters: the start position is read in the unlifted layout, then the panel is lifted, then
// the item is moved away. The puzzle's handler must bring it back within its own call, as no frame
// is stepped before the check.
TEST_P(ReturnsToItsPlace, AfterABannerLiftedTheLevel) {
    const ReturnCase& c = GetParam();
    Json item = Box("Item", 200, 400, 120, 120, Json::array({ImageComponent()}), Json::array({Label()}));
    Json area = Box("Area", 600, 1200, 160, 160, Json::array({ImageComponent()}), Json::array({Label()}));
    Json puzzle{{"name", "Puzzle"}, {"components", Json::array({c.component})}};
    Json panel{{"name", "Panel"},
               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
               {"children", Json::array({puzzle, item, area})}};
    Load(CanvasScene(Json::array({panel})));
    SceneObject* itemObject = h.Find("/Canvas/Panel/Item");
    const Vector3 start = itemObject->Position();

    h.Find("/Canvas/Panel")->Rect().SetOffsetMin({0, Lift});  // as BannerCanvasScaler does
    itemObject->SetPosition({650, 1250, 0});                   // released over the area
    c.drop(*h.Find("/Canvas/Panel/Puzzle"), itemObject, h.Find("/Canvas/Panel/Area"));
    // Only y changes, by the 90 of the lift. A puzzle that put back the world position from the
    // start would leave y 90 too low and fail here.
    EXPECT_EQ(itemObject->Position(), (Vector3{start.x, start.y + Lift, start.z}));
}

// Throws when the component is absent, which googletest reports as a failure of that case; an
// ASSERT cannot be used in a function that returns a value.
template <typename T>
T& On(SceneObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) throw std::runtime_error("no component on " + o.Path());
    return *t;
}

// Nine entries that all point at the one Area, so a list of nine needs no nine objects in the
// scene.
Json Dots() {
    Json dots = Json::array();
    for (int i = 0; i < 9; ++i) dots.push_back("/Canvas/Panel/Area");
    return dots;
}

// The type in the JSON and the class asked of On must belong together, or On throws before the
// handler runs.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, ReturnsToItsPlace,
    ::testing::Values(
        ReturnCase{"TableFruit",
                   Json{{"type", "TableManager"}, {"elementsToPlace", {"/Canvas/Panel/Item"}}},
                   [](SceneObject& p, SceneObject* i, SceneObject* a) {
                       On<Resources::Scripts::Levels::Level87::TableManager>(p).NewItemDropped(i, a);
                   }},
        ReturnCase{"DominoDot",
                   Json{{"type", "DominoNumberGenerator"}, {"elementsToPlace", {"/Canvas/Panel/Item"}},
                        {"formingDots", Dots()}},
                   [](SceneObject& p, SceneObject* i, SceneObject* a) {
                       On<Resources::Scripts::Levels::Level89::DominoNumberGenerator>(p).NewItemDropped(i, a);
                   }},
        ReturnCase{"Digit",
                   Json{{"type", "DropTextChanger"}, {"startingNumbers", {"/Canvas/Panel/Item"}}},
                   [](SceneObject& p, SceneObject* i, SceneObject* a) {
                       On<Resources::Scripts::Levels::Level2::DropTextChanger>(p).NewItemDroppedOverDropArea(i, a);
                   }},
        ReturnCase{"Smile",
                   Json{{"type", "ImageChanger"}, {"startingNumbers", {"/Canvas/Panel/Item"}}},
                   [](SceneObject& p, SceneObject* i, SceneObject* a) {
                       On<Resources::Scripts::Levels::Level74::ImageChanger>(p).NewItemDroppedOverDropArea(i, a);
                   }},
        ReturnCase{"RedBall",
                   Json{{"type", "RedBallManager"}, {"redBall", "/Canvas/Panel/Item"}, {"dropAreas", Dots()}},
                   [](SceneObject& p, SceneObject* i, SceneObject* a) {
                       On<Resources::Scripts::Levels::Level86::RedBallManager>(p).RedBallDropped(i, a);
                   }}),
    [](const ::testing::TestParamInfo<ReturnCase>& p) { return std::string(p.param.name); });

// An object without a rectangle keeps its local position: it moves with its parent.
TEST(LayoutPlace, AnObjectWithoutARectangleKeepsItsLocalPosition) {
    Harness h;
    ASSERT_TRUE(h.LoadText(R"({"objects": [{"name": "Parent", "position": [10, 20, 0],
        "children": [{"name": "Child", "position": [5, 6, 3]}]}]})").faults.empty());
    SceneObject* child = h.Find("/Parent/Child");
    const auto place = Resources::Scripts::UserActions::LayoutPlace::Of(*child);
    h.Find("/Parent")->SetLocalPosition({100, 200, 0});
    // Moves the child off its local position, so that PutBack has something to restore; without
    // this the check would hold even if PutBack did nothing.
    child->SetPosition({0, 0, 0});
    place.PutBack(*child);
    // New parent position plus the child's own offset: 100 + 5, 200 + 6, 0 + 3. A remembered world
    // position would give (15, 26, 3).
    EXPECT_EQ(child->Position(), (Vector3{105, 206, 3}));
}

}  // namespace
}  // namespace Engine
