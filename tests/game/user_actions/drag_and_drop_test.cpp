#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/user_actions/drag_and_drop.h"
#include "probe.h"
#include "support/case_name.h"

namespace Engine {
namespace {

using Resources::Scripts::UserActions::BaseActions;
using Resources::Scripts::UserActions::DragAndDrop;

// Exposes the hit lookup that items and pickers build on.
class HitProbe : public BaseActions {
public:
    SceneObject* Hit(int index) { return GetObjectUnderMouse(index); }
};

using Calls = std::vector<std::string>;

// The board, bottom to top: a background that leaves a strip free at the top
// of the canvas, the item (centred pivot at 150, 150), two drop areas, a
// cover lying over part of AreaB, and an element that is no drop area.
class DragAndDropTest : public UiTest {
protected:
    void SetUp() override {
        RegisterActionProbe();
        ComponentRegistry::Global().Register<HitProbe, BaseActions>("HitProbe");
        Json item = Box("Item", 0, 0, 100, 100,
                        Json::array({ImageComponent(),
                                     Json{{"type", "DragAndDrop"},
                                          {"dropAreas", {"/Canvas/AreaA", "/Canvas/AreaB"}},
                                          {"itemDroppedOverDropArea", {Wire("Dropped")}},
                                          {"itemDroppedOutsideOfDropArea", {Wire("Missed")}}}}));
        item["rect"]["pivot"] = {0.5, 0.5};
        item["rect"]["anchoredPosition"] = {150, 150};
        Load(CanvasSceneWithLog(Json::array({
            Box("Background", 0, 0, 1080, 1800, Json::array({ImageComponent(), Json{{"type", "HitProbe"}}})),
            item,
            Box("AreaA", 100, 1000, 300, 300, Json::array({ImageComponent()})),
            Box("AreaB", 600, 1000, 300, 300, Json::array({ImageComponent()})),
            Box("Cover", 650, 1050, 100, 100, Json::array({ImageComponent()})),
            Box("Other", 100, 500, 300, 300, Json::array({ImageComponent()})),
        })));
        itemObject = h.Find("/Canvas/Item");
        drag = h.Get<DragAndDrop>("/Canvas/Item");
        probe = h.Get<ActionProbe>("/Log");
        ASSERT_NE(drag, nullptr);
        ASSERT_NE(probe, nullptr);
    }

    Vector2 ItemXY() const { return itemObject->Position().XY(); }

    SceneObject* itemObject = nullptr;
    DragAndDrop* drag = nullptr;
    ActionProbe* probe = nullptr;
};

TEST_F(DragAndDropTest, TapStoresThePickUpPlaceAndInvokesNothing) {
    itemObject->SetSiblingIndex(3);  // the pick-up place is read at the press, not at load
    Tap({150, 150});
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(drag->HeldSiblingIndex(), 3);
    EXPECT_EQ(drag->OriginalPosition(), (Vector2{150, 150}));
    EXPECT_EQ(itemObject->SiblingIndex(), 3);
    EXPECT_EQ(ItemXY(), (Vector2{150, 150}));
}

TEST_F(DragAndDropTest, DraggedItemIsDrawnOnTopAndFollowsThePointerWithoutGrabOffset) {
    Down({170, 130});  // off the item's centre: the centre still jumps under the pointer
    Move({400, 400});
    EXPECT_EQ(itemObject->SiblingIndex(), static_cast<int>(itemObject->Parent()->ChildCount()) - 1);
    EXPECT_EQ(ItemXY(), (Vector2{400, 400}));
    Move({420, 380});
    EXPECT_EQ(ItemXY(), (Vector2{420, 380}));
}

struct DropCase {
    const char* name;
    Vector2 release;
    std::string expected;  // what the probe hears
    bool stays;            // the item keeps the release point, else goes back to its pick-up place
};

class DropTest : public DragAndDropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ReleaseIsJudgedByTheElementDirectlyBelowTheItem) {
    const DropCase& c = GetParam();
    itemObject->SetPosition({150, 150, 7});  // a lifted item: a drop keeps z, a return sets it to 0
    Drag({150, 150}, c.release, 4);
    EXPECT_EQ(probe->calls, Calls{c.expected});
    EXPECT_EQ(itemObject->SiblingIndex(), 1) << "back to its place in the child order either way";
    if (c.stays) {
        EXPECT_EQ(ItemXY(), c.release);
        EXPECT_EQ(itemObject->Position().z, 7);
    } else {
        EXPECT_EQ(ItemXY(), (Vector2{150, 150}));
        EXPECT_EQ(itemObject->Position().z, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, DropTest,
    ::testing::Values(DropCase{"OverAreaA", {250, 1150}, "over:Item:AreaA", true},
                      DropCase{"OverTheUncoveredPartOfAreaB", {850, 1250}, "over:Item:AreaB", true},
                      DropCase{"OverTheCoverOnAreaB", {700, 1100}, "out:Item", false},
                      DropCase{"OverAnElementThatIsNoDropArea", {250, 650}, "out:Item", false},
                      DropCase{"OverTheBackground", {540, 1500}, "out:Item", false},
                      DropCase{"WhereNothingLiesBelow", {540, 1870}, "out:Item", false}),
    Engine::CaseName());

TEST_F(DragAndDropTest, EachPressOverwritesThePlaceTheItemReturnsTo) {
    // Dropped at the lower edge of AreaA: back at its place in the child order
    // the item lies under the area, so it is picked up again by its overhang.
    Drag({150, 150}, {250, 1020}, 3);
    ASSERT_EQ(ItemXY(), (Vector2{250, 1020}));
    Drag({250, 985}, {540, 1500}, 3);
    EXPECT_EQ(probe->calls, (Calls{"over:Item:AreaA", "out:Item"}));
    EXPECT_EQ(ItemXY(), (Vector2{250, 1020}));
}

TEST_F(DragAndDropTest, ADropReportsTheTopmostElementEvenWhenItIsNotTheDraggedObject) {
    // Scene data may call the release from elsewhere: the report names what is under the pointer.
    pointer.QueueMove({700, 1100});
    h.Step();
    drag->ReleaseObject();
    EXPECT_EQ(probe->calls, Calls{"over:Cover:AreaB"});
    pointer.QueueMove({250, 1150});
    h.Step();
    drag->ReleaseObject();
    EXPECT_EQ(probe->calls, (Calls{"over:Cover:AreaB", "out:AreaA"})) << "below AreaA lies the background";
}

TEST_F(DragAndDropTest, ObjectUnderMouseCountsHitsTopmostFirst) {
    auto* hits = h.Get<HitProbe>("/Canvas/Background");
    ASSERT_NE(hits, nullptr);
    pointer.QueueMove({700, 1100});
    h.Step();
    EXPECT_EQ(hits->Hit(0), h.Find("/Canvas/Cover"));
    EXPECT_EQ(hits->Hit(1), h.Find("/Canvas/AreaB"));
    EXPECT_EQ(hits->Hit(2), h.Find("/Canvas/Background"));
    EXPECT_EQ(hits->Hit(3), nullptr) << "an index equal to the number of hits";
    EXPECT_EQ(hits->Hit(7), nullptr);
    pointer.QueueMove({540, 1870});
    h.Step();
    EXPECT_EQ(hits->Hit(0), nullptr) << "nothing under the pointer";
}

}  // namespace
}  // namespace Engine
