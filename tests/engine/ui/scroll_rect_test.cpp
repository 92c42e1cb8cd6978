#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

// A 600-high viewport from y 400 to 1000; content 1600 high whose top starts
// at the viewport's top, so it can scroll up by 1000.
class ScrollRectTest : public UiTest {
protected:
    void LoadScroll(const std::string& movement, bool inertia = true) {
        Json content = Box("Content", 0, 0, 800, 1600, Json::array({ImageComponent({{"color", "#00000000"}})}),
                           Json::array({Box("Item", 0, 1500, 800, 100,
                                            Json::array({ImageComponent(), Json{{"type", "Button"}}}))}));
        content["rect"]["anchorMin"] = {0, 1};
        content["rect"]["anchorMax"] = {0, 1};
        content["rect"]["pivot"] = {0, 1};
        content["rect"]["anchoredPosition"] = {0, 0};
        Json scroll{{"type", "ScrollRect"}, {"content", "/Canvas/View/Content"}, {"movementType", movement},
                    {"inertia", inertia}};
        Load(CanvasScene(Json::array({Box("View", 100, 400, 800, 600,
                                          Json::array({ImageComponent(), Json{{"type", "Mask"}}, scroll}),
                                          Json::array({content}))})));
        scroll_ = h.Get<ScrollRect>("/Canvas/View");
        item = h.Get<Button>("/Canvas/View/Content/Item");
        ASSERT_TRUE(scroll_ && item);
        item->onClick.AddListener([this] { ++clicks; });
    }
    float ContentY() { return h.Find("/Canvas/View/Content")->Rect().anchoredPosition.y; }

    ScrollRect* scroll_ = nullptr;
    Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DragMovesContentAndTheButtonUnderneathGetsNoClick) {
    LoadScroll("Clamped", false);
    Tap({500, 950});  // the item, at the top of the viewport
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks";

    Drag({500, 950}, {500, 1250}, 6);  // starts on the item; the drag begins at the first move, y 1000
    EXPECT_NEAR(ContentY(), 250, 1e-3) << "content follows from where the drag began";
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item->IsPressed()) << "the item heard its press end when the scroll view took over";
    EXPECT_TRUE(HitTestAll(h.Scenes(), {500, 1100}).empty()) << "the item moved out of the mask";
}

TEST_F(ScrollRectTest, ClampedStopsHardAtBothEnds) {
    LoadScroll("Clamped");
    Drag({500, 700}, {500, 400}, 3);  // pull down from the start: the top cannot come down
    EXPECT_FLOAT_EQ(ContentY(), 0);
    Drag({500, 450}, {500, 1950}, 5);  // push up by far more than the content allows
    h.StepSeconds(1);
    EXPECT_NEAR(ContentY(), 1000, 1e-2);
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0, 1e-3);
}

TEST_F(ScrollRectTest, ElasticStretchesLessThanTheFingerAndSpringsBack) {
    LoadScroll("Elastic", false);
    Down({500, 900});
    for (int i = 1; i <= 5; ++i) Move({500, 900 - 60.0f * static_cast<float>(i)});
    float stretched = ContentY();
    // The finger went 240 past the top (the drag began at y 840); the rubber
    // band shows well under half of that, about 108 for a 600-high viewport.
    EXPECT_LT(stretched, -60) << "pulled past the top";
    EXPECT_GT(stretched, -150) << "but by much less than the finger moved";
    Up({500, 600});
    h.StepSeconds(1);
    EXPECT_NEAR(ContentY(), 0, 0.5);
}

TEST_F(ScrollRectTest, FlingKeepsMovingAfterReleaseAndComesToRest) {
    LoadScroll("Elastic");
    Down({500, 500});
    for (int i = 1; i <= 6; ++i) Move({500, 500 + 40.0f * static_cast<float>(i)});
    float released = ContentY();
    Up({500, 740});
    EXPECT_GT(scroll_->Velocity(), 100);
    h.Step(10);
    EXPECT_GT(ContentY(), released + 10) << "inertia carries the content on";
    h.StepSeconds(6);
    EXPECT_FLOAT_EQ(scroll_->Velocity(), 0);
    EXPECT_GE(ContentY(), 0);
    EXPECT_LE(ContentY(), 1000 + 0.5f);

    // A press stops a fling at once.
    scroll_->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    Drag({500, 500}, {500, 800}, 3);
    Down({500, 600});
    EXPECT_FLOAT_EQ(scroll_->Velocity(), 0);
}

// The mouse wheel: each notch moves the content by the sensitivity, it stops
// at both ends, and it reaches the scroll view over a button inside it.
TEST_F(ScrollRectTest, TheWheelScrollsInNotchesAndStopsAtTheEnds) {
    LoadScroll("Elastic");
    auto wheel = [&](float notches) {
        pointer.QueueScroll({500, 950}, {0, notches});  // over the item
        h.Step();
    };
    wheel(-2);  // towards the player: further down the list
    EXPECT_FLOAT_EQ(ContentY(), 2 * scroll_->scrollSensitivity);
    wheel(1);
    EXPECT_FLOAT_EQ(ContentY(), scroll_->scrollSensitivity);
    wheel(-20);
    EXPECT_NEAR(ContentY(), 1000, 1e-2) << "held at the bottom end, no stretch";
    h.StepSeconds(0.5);
    EXPECT_NEAR(ContentY(), 1000, 1e-2);
    wheel(30);
    EXPECT_NEAR(ContentY(), 0, 1e-2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Engine
