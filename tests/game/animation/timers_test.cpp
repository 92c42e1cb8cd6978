/*
 * Checks when a Delayer and an Enabler raise their events, using the marks a Recorder writes as
 * the evidence. For the Delayer, a test notes the game time, calls StartDelayEvent and compares
 * that time with the one stored in the mark. The Enabler tests count marks right after an
 * activation, without stepping, because the event is expected inside the activating call. The two
 * Load methods differ for that reason: the Delayer's steps three frames, while the Enabler's steps
 * none, so that marks made by loading can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/animation/delayer.h"
#include "game/animation/enabler.h"
#include "recorder.h"
#include "support/harness.h"

namespace Engine {
namespace {

using Animation::Delayer;

class DelayerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRecorder(); }

    // hideSelf also wires the action to hide the Delayer's own panel, as a
    // panel that closes itself after a while does.
    void Load(float delayTime, bool hideSelf = false) {
        // Begins with a comma because it is appended to the array behind the Mark action; left
        // empty, the array keeps that single action. Mark stands first, so the entry is written
        // before the panel is hidden.
        std::string hide = hideSelf ? R"(, {"target": "/Panel", "component": "SceneObject", "op": "SetActive", "arg": false})" : "";
        auto report = h.LoadText(R"({"objects": [
          {"name": "Panel", "components": [{"type": "Delayer", "delayTime": )" + std::to_string(delayTime) + R"(,
             "delayedAction": [{"target": "/Log", "component": "Recorder", "op": "Mark", "arg": "fired"})" + hide + R"(]}]},
          {"name": "Log", "components": [{"type": "Recorder"}]}]})");
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        panel = h.Find("/Panel");
        delayer = h.Get<Delayer>("/Panel");
        log = h.Get<Recorder>("/Log");
        h.Step(3);
    }

    Harness h;
    SceneObject* panel = nullptr;
    Delayer* delayer = nullptr;
    Recorder* log = nullptr;
};

class DelayTimeTest : public DelayerTest, public ::testing::WithParamInterface<float> {};

// The wired action (here: hiding its own panel) comes in the first frame at
// least delayTime after the call, and never inside the call.
TEST_P(DelayTimeTest, FiresOnceInTheFirstFrameAfterTheDelay) {
    const float delay = GetParam();
    Load(delay, /*hideSelf=*/true);
    double calledAt = Time::Now();
    delayer->StartDelayEvent();
    // Holds for a delay of 0 as well: even then the action waits for a later frame.
    EXPECT_TRUE(log->marks.empty());
    // The extra half second gives a second, unwanted firing time to show up in the list compared
    // next.
    h.StepSeconds(delay + 0.5);
    ASSERT_EQ(log->Whats(), (std::vector<std::string>{"fired"}));
    double waited = log->marks[0].time - calledAt;
    EXPECT_GE(waited, delay - 1e-4) << "fired early";
    // The wait may overshoot by up to one frame, since time is looked at once per frame; 1e-4
    // absorbs rounding.
    EXPECT_LT(waited, delay + Harness::FrameTime + 1e-4) << "fired late";
    EXPECT_FALSE(panel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayTimeTest, ::testing::Values(0.0f, 0.25f, 1.5f),
                         [](const ::testing::TestParamInfo<float>& delay) {
                             // Test names may not contain a decimal point, so 0.25 becomes
                             // "250ms".
                             return std::to_string(static_cast<int>(delay.param * 1000)) + "ms";
                         });

TEST_F(DelayerTest, DeactivatedBeforeTheDelayNeverFires) {
    Load(0.5f);
    delayer->StartDelayEvent();
    h.StepSeconds(0.25);
    panel->SetActive(false);
    // Passes the moment at which the wait would have ended, while the panel is inactive. The full
    // second after reactivation then shows that the wait is neither resumed nor started afresh.
    h.StepSeconds(0.5);
    panel->SetActive(true);
    h.StepSeconds(1);
    EXPECT_TRUE(log->marks.empty());
}

TEST_F(DelayerTest, TwoStartsFireTwiceEachWithTheDelayReadAtItsCall) {
    Load(0.5f);
    double first = Time::Now();
    delayer->StartDelayEvent();
    delayer->delayTime = 2.0f;  // leaves the pending wait alone; the next call reads it
    h.StepSeconds(0.25);
    double second = Time::Now();
    delayer->StartDelayEvent();
    // The second call came 0.25 seconds after the first and waits 2 seconds, so three more seconds
    // cover both.
    h.StepSeconds(3);
    ASSERT_EQ(log->Whats(), (std::vector<std::string>{"fired", "fired"}));
    EXPECT_NEAR(log->marks[0].time - first, 0.5, Harness::FrameTime + 1e-4);
    EXPECT_NEAR(log->marks[1].time - second, 2.0, Harness::FrameTime + 1e-4);
}

class EnablerTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRecorder(); }

    // The Enabler sits on Banner, a child of Root, and the tests switch Root, so the event has to
    // come from a change further up the hierarchy.
    void Load(bool active) {
        auto report = h.LoadText(R"({"objects": [
          {"name": "Root", "active": )" + std::string(active ? "true" : "false") + R"(, "children": [
            {"name": "Banner", "components": [{"type": "Enabler",
               "gameObjectEnabled": [{"target": "/Log", "component": "Recorder", "op": "Mark", "arg": "enabled"}]}]}]},
          {"name": "Log", "components": [{"type": "Recorder"}]}]})");
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        root = h.Find("/Root");
        log = h.Get<Recorder>("/Log");
    }

    Harness h;
    SceneObject* root = nullptr;
    Recorder* log = nullptr;
};

TEST_F(EnablerTest, FiresAtLoadAndOnEveryLaterEnabling) {
    Load(true);
    EXPECT_EQ(log->marks.size(), 1u) << "the load itself enables it";
    h.Step();
    root->SetActive(false);
    EXPECT_EQ(log->marks.size(), 1u) << "disabling is not enabling";
    root->SetActive(true);
    EXPECT_EQ(log->marks.size(), 2u) << "inside the activation, not a frame later";
    auto* enabler = h.Get<Enabler>("/Root/Banner");
    // Switching the component itself off and on, with its object active throughout, counts as an
    // enabling too.
    enabler->SetEnabled(false);
    enabler->SetEnabled(true);
    EXPECT_EQ(log->marks.size(), 3u);
}

TEST_F(EnablerTest, InactiveAtLoadWaitsForItsFirstActivation) {
    Load(false);
    // Five frames pass with Root inactive, to show that the event is tied to activation and not to
    // the first frames after loading.
    h.Step(5);
    EXPECT_TRUE(log->marks.empty());
    root->SetActive(true);
    EXPECT_EQ(log->marks.size(), 1u);
}

}  // namespace
}  // namespace Engine
