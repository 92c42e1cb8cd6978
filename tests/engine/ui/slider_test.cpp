/*
 * Presses and drags a slider whose track runs from x 140 to 940, and checks its value, its events
 * and the anchors of fill and handle. LoadSlider merges a test's fields over a base component and
 * gathers reported values in changes. A pointer's x becomes a share of the track, and that share a
 * value in the range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

class SliderTest : public UiTest {
protected:
    void LoadSlider(Json fields) {
        Json slider{{"type", "Slider"}, {"fillRect", "/Canvas/Volume/Fill"}, {"handleRect", "/Canvas/Volume/Handle"}};
        slider.update(fields);
        Json fill = Box("Fill", 0, 0, 0, 0, Json::array({ImageComponent({{"raycastTarget", false}})}));
        // The fill starts with no width; the slider widens it by moving anchorMax.x to the value's
        // share of the range.
        fill["rect"]["anchorMax"] = {0, 1};
        Json handle = Box("Handle", -20, 0, 40, 60, Json::array({ImageComponent()}));
        // Track from x 140 to 940 on the canvas.
        Load(CanvasScene(Json::array({Box("Volume", 140, 900, 800, 60, Json::array({ImageComponent(), slider}),
                                          Json::array({fill, handle}))})));
        s = h.Get<Slider>("/Canvas/Volume");
        ASSERT_NE(s, nullptr);
        s->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* s = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragAlongXSetValueFillAndHandle) {
    LoadSlider({{"minValue", -80}, {"maxValue", 0}, {"value", -80}});
    Down({540, 930});  // the middle of the track
    // (540 - 140) / 800 is half the track, and half of -80 to 0 is -40; x 740 gives three quarters
    // and so -20.
    EXPECT_NEAR(s->value, -40, 1e-3);
    Move({740, 930});  // past the threshold: a drag
    EXPECT_NEAR(s->value, -20, 1e-3);
    Move({2000, 930});  // beyond the right end
    Up({2000, 930});
    EXPECT_FLOAT_EQ(s->value, 0);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], -40, 1e-3);
    EXPECT_FLOAT_EQ(changes[2], 0);

    EXPECT_FLOAT_EQ(h.Find("/Canvas/Volume/Fill")->Rect().anchorMax.x, 1);
    s->SetValueWithoutNotify(-60);
    // -60 lies 20 above the minimum in a range of 80, hence a quarter.
    EXPECT_FLOAT_EQ(h.Find("/Canvas/Volume/Fill")->Rect().anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(h.Find("/Canvas/Volume/Handle")->Rect().anchorMin.x, 0.25f);
    EXPECT_EQ(changes.size(), 3u) << "no event without notify";
}

TEST_F(SliderTest, WholeNumbersAndRangeApplyToSceneValuesAndDrags) {
    LoadSlider({{"minValue", 0}, {"maxValue", 10}, {"value", 42}, {"wholeNumbers", true}});
    EXPECT_FLOAT_EQ(s->value, 10) << "a scene value outside the range is pulled in";
    EXPECT_TRUE(changes.empty());
    Down({140 + 800 * 0.33f, 930});
    Up({140 + 800 * 0.33f, 930});
    // 0.33 of the track gives 3.3, which rounds to 3; the release at the same place reports
    // nothing more.
    EXPECT_FLOAT_EQ(s->value, 3);
    s->SetValue(3.2f);  // rounds to the same value: nothing changes
    EXPECT_EQ(changes, (std::vector<float>{3}));
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    LoadSlider({{"value", 0.5}, {"interactable", false}});
    Drag({140, 930}, {400, 930});
    EXPECT_FLOAT_EQ(s->value, 0.5f);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace Engine
