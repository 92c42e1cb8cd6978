/*
 * Sends pointer input to a pad on a canvas and checks which of its click and drag events are
 * called, and in what order. The fixture wires each event to a probe that logs a word and keeps
 * the event received. The tests then tap, drag, or disable the detection halfway, and compare the
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/user_actions/advanced_event_trigger_detection.h"
#include "probe.h"

namespace Engine {
namespace {

using AnswerDetection::UserGestureDetection::AdvancedEventTriggerDetection;
using Calls = std::vector<std::string>;

class GestureTest : public UiTest {
protected:
    void SetUp() override {
        RegisterActionProbe();
        // Each event gets two listeners: Mark adds its word to calls, and Gesture keeps the
        // pointer event in gestures.
        auto wires = [](const char* what) { return Json::array({Wire("Mark", what), Wire("Gesture")}); };
        Load(CanvasSceneWithLog(Json::array({Box("Pad", 100, 100, 300, 300,
                                                 Json::array({ImageComponent(),
                                                              Json{{"type", "AdvancedEventTriggerDetection"},
                                                                   {"clicked", wires("click")},
                                                                   {"beginDrag", wires("begin")},
                                                                   {"drag", wires("drag")},
                                                                   {"endDrag", wires("end")}}}))})));
        probe = h.Get<ActionProbe>("/Log");
        detection = h.Get<AdvancedEventTriggerDetection>("/Canvas/Pad");
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(detection, nullptr);
    }

    ActionProbe* probe = nullptr;
    AdvancedEventTriggerDetection* detection = nullptr;
};

TEST_F(GestureTest, TapIsOneClickCarryingThePlatformsPointerEvent) {
    Tap({200, 200});
    EXPECT_EQ(probe->calls, Calls{"click"});
    ASSERT_EQ(probe->gestures.size(), 1u);
    EXPECT_EQ(probe->gestures[0], &pointer.Data()) << "the pointer event is passed on, not a copy";
}

TEST_F(GestureTest, DragEndingOnTheObjectNeverClicks) {
    // Three moves give one begin, three drags and one end, five calls in all, so the tap below is
    // the sixth.
    Drag({200, 200}, {260, 200}, 3);
    EXPECT_EQ(probe->calls, (Calls{"begin", "drag", "drag", "drag", "end"}));
    EXPECT_FALSE(detection->UserIsDraggingObject());

    Tap({200, 200});  // the swallowed click leaves nothing behind
    EXPECT_EQ(probe->calls.back(), "click");
    EXPECT_EQ(probe->calls.size(), 6u);
}

TEST_F(GestureTest, DisablingMidDragDoesNotSwallowTheNextClick) {
    Down({200, 200});
    Move({260, 200});
    ASSERT_TRUE(detection->UserIsDraggingObject());
    // The release now goes unseen, so no end is logged. The drag must be forgotten too, or the
    // next tap would be taken for its end.
    detection->SetEnabled(false);
    Up({260, 200});
    detection->SetEnabled(true);
    Tap({200, 200});
    EXPECT_EQ(probe->calls, (Calls{"begin", "drag", "click"}));
}

}  // namespace
}  // namespace Engine
