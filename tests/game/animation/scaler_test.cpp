/*
 * Runs a Scaler on a panel and checks both the scale it reaches and the events it raises. The
 * scene text wires the two end events to a Recorder on a second object, which stores the panel's
 * scale at the moment each event arrives. Load builds that scene and steps one frame; RunToEnd
 * then starts a run and steps until a new mark appears, which is how a test learns that the run is
 * over. Tests that look at single frames start the run themselves and sample the scale between
 * steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/animation/scaler.h"
#include "recorder.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace Engine {
namespace {

using Resources::Scripts::Animation::Scaler;

constexpr float TransitionTime = 0.25f;

// A panel with a Scaler whose two events are wired to a recorder watching it.
std::string ScalerScene(Vector3 scale, float scalePercent, bool bouncing, float transitionTime = TransitionTime) {
    // Numbers go through std::to_string, which writes six decimals, enough for the scales and
    // percentages used here.
    auto num = [](float f) { return std::to_string(f); };
    return R"({"objects": [
      {"name": "Panel", "scale": [)" + num(scale.x) + ", " + num(scale.y) + ", " + num(scale.z) + R"(],
       "components": [{"type": "Scaler", "scalePercent": )" + num(scalePercent) +
           R"(, "transitionTime": )" + num(transitionTime) + R"(, "bouncingScale": )" + (bouncing ? "true" : "false") +
           R"(,
         "scaleEnded": [{"target": "/Log", "component": "Recorder", "op": "Mark", "arg": "ended"}],
         "scaleEndedReverse": [{"target": "/Log", "component": "Recorder", "op": "Mark", "arg": "reverse"}]}]},
      {"name": "Log", "components": [{"type": "Recorder", "watched": "/Panel"}]}]})";
}

class ScalerTest : public ::testing::Test {
protected:
    // The scene text names the type "Recorder", so it has to be registered before Load reads that
    // text.
    void SetUp() override { RegisterRecorder(); }

    void Load(Vector3 scale, float scalePercent, bool bouncing, float transitionTime = TransitionTime) {
        auto report = h.LoadText(ScalerScene(scale, scalePercent, bouncing, transitionTime));
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        panel = h.Find("/Panel");
        scaler = h.Get<Scaler>("/Panel");
        log = h.Get<Recorder>("/Log");
        ASSERT_TRUE(panel && scaler && log);
        h.Step();  // starts
    }

    // One run, stepped until its event arrived (with a frame cap against a run that never ends).
    void RunToEnd() {
        // Counting from the marks already there lets a test call this several times in a row, each
        // call waiting for its own event.
        std::size_t before = log->marks.size();
        scaler->StartScalingObject();
        for (int i = 0; i < 600 && log->marks.size() == before; ++i) h.Step();
        // Exactly one new mark is required, so a run that raised both events in its last frame
        // would fail here too.
        ASSERT_EQ(log->marks.size(), before + 1) << "the run never ended";
    }

    Harness h;
    SceneObject* panel = nullptr;
    Scaler* scaler = nullptr;
    Recorder* log = nullptr;
};

struct ScalerCase {
    const char* name;
    Vector3 scale;
    float scalePercent;
    bool bouncing;
    // Runs are done one after another; expected is the scale after the last one, and events holds
    // one entry per run.
    int runs;
    Vector3 expected;
    std::vector<std::string> events;
};

class ScalerRunTest : public ScalerTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerRunTest, RunsEndAtTheirScaleWithTheirEvent) {
    const ScalerCase& c = GetParam();
    Load(c.scale, c.scalePercent, c.bouncing);
    for (int i = 0; i < c.runs; ++i) RunToEnd();
    Vector3 got = panel->LocalScale();
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << "expected " << ToString(c.expected) << ", got " << ToString(got);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << "expected " << ToString(c.expected) << ", got " << ToString(got);
    // z starts at 1 in the cases below and is compared exactly, because a run sets it to 0 instead
    // of scaling it.
    EXPECT_EQ(got.z, 0.0f);
    EXPECT_EQ(log->Whats(), c.events);
    // The jump to five times comes before scaleEndedReverse, so listeners see the final scale.
    EXPECT_NEAR(log->marks.back().scale.x, c.expected.x, 1e-5f);
}

// A run that ends larger than it began raises "ended"; the others shrink or stay level, jump to
// five times the scale reached and raise "reverse". Minus 50 percent takes (2, 4) to (1, 2) and
// then to (5, 10). Zero percent stays at 2 and jumps to 10. Minus 80 reaches 0.2, and five times
// that is the start again. Two plain runs of 10 percent compound: 1.1 times 1.1 is 1.21. With
// bouncing on, the runs go 1 to 1.1, back to 1, then 1.1 again.
INSTANTIATE_TEST_SUITE_P(
    Runs, ScalerRunTest,
    ::testing::Values(
        ScalerCase{"GrowsTwiceByTenPercentOfEachStart", {1, 1, 1}, 10, false, 2, {1.21f, 1.21f, 0}, {"ended", "ended"}},
        ScalerCase{"BouncingGrowsAtRestThenShrinksAndRestores", {1, 1, 1}, 10, true, 2, {1, 1, 0}, {"ended", "reverse"}},
        ScalerCase{"BouncingAtExactlyRestingSizeGrowsAgain", {1, 1, 1}, 10, true, 3, {1.1f, 1.1f, 0},
                   {"ended", "reverse", "ended"}},
        ScalerCase{"ZeroPercentEndsFiveTimesLarger", {2, 2, 1}, 0, false, 1, {10, 10, 0}, {"reverse"}},
        ScalerCase{"MinusEightyEndsAtItsStart", {1, 1, 1}, -80, false, 1, {1, 1, 0}, {"reverse"}},
        ScalerCase{"MinusFiftyJumpsToFiveTimesTheReachedScale", {2, 4, 1}, -50, false, 1, {5, 10, 0}, {"reverse"}},
        ScalerCase{"AxesGrowEachFromTheirOwnStart", {2, 0.5f, 1}, 100, false, 1, {4, 1, 0}, {"ended"}},
        ScalerCase{"BouncingShrinkBelowRestIsAPlainShrink", {1, 1, 1}, -50, true, 1, {2.5f, 2.5f, 0}, {"reverse"}}),
    Engine::CaseName());

TEST_F(ScalerTest, GrowthFollowsTheSmoothStepCurveAndEndsTheFrameAfterReachingTheTarget) {
    Load({1, 1, 1}, 100, false, 1.0f);
    scaler->StartScalingObject();
    // The first step ran inside the call with the last frame's delta: t = 1/60.
    std::vector<float> xs{panel->LocalScale().x};
    // The limit of 200 samples ends the loop if no event comes; a one-second run needs about 61.
    while (log->marks.empty() && xs.size() < 200) {
        h.Step();
        xs.push_back(panel->LocalScale().x);
    }
    ASSERT_EQ(log->Whats(), (std::vector<std::string>{"ended"}));
    // Step i applied t = (i + 1) / 60; smoothstep(0.25) = 0.15625 and smoothstep(0.5) = 0.5.
    EXPECT_NEAR(xs[14], 1.15625f, 1e-4f);
    // At index 29, t is 30/60, so half of the growth from 1 to 2 has been applied.
    EXPECT_NEAR(xs[29], 1.5f, 1e-4f);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]) << "at step " << i;
    // The target is applied exactly, and the run ends (scaleEnded) a frame later.
    ASSERT_GE(xs.size(), 2u);
    EXPECT_EQ(xs[xs.size() - 1], 2.0f);
    EXPECT_EQ(xs[xs.size() - 2], 2.0f);
    // Sixty samples cover t = 1/60 to 60/60 and one more belongs to the frame that raises the
    // event. The tolerance of one allows for rounding in the summed frame times.
    EXPECT_NEAR(static_cast<double>(xs.size()), 61.0, 1.0);  // one second of frames, plus the ending frame
}

TEST_F(ScalerTest, BouncingRunBottomsOutAtAFifthOfRestBeforeTheJump) {
    Load({1, 1, 1}, 10, true);
    RunToEnd();  // grows to 1.1
    // Started directly instead of through RunToEnd, so that the scale can be read after each
    // frame. The panel is at 1.1, above its resting size of 1, which makes this run shrink.
    scaler->StartScalingObject();
    float lowest = panel->LocalScale().x;
    while (log->marks.size() < 2) {
        h.Step();
        // Once the second mark is there the panel has already jumped back to 1, so that frame is
        // left out of the minimum.
        if (log->marks.size() < 2) lowest = std::min(lowest, panel->LocalScale().x);
    }
    EXPECT_NEAR(lowest, 0.2f, 1e-6f);
    EXPECT_NEAR(panel->LocalScale().x, 1.0f, 1e-6f);
}

TEST_F(ScalerTest, ZeroTransitionTimeAppliesInsideTheCallAndEndsNextFrame) {
    Load({1, 1, 1}, 50, false, 0.0f);
    scaler->StartScalingObject();
    // 50 percent on 1 gives 1.5 at once, but the event is held back until the next frame.
    EXPECT_EQ(panel->LocalScale(), (Vector3{1.5f, 1.5f, 0}));
    EXPECT_TRUE(log->marks.empty());
    h.Step();
    EXPECT_EQ(log->Whats(), (std::vector<std::string>{"ended"}));
}

TEST_F(ScalerTest, DeactivatingMidRunStopsItAndRestoresTheRestingScale) {
    Load({1, 2, 3}, 100, false);
    scaler->StartScalingObject();
    // The run lasts 0.25 seconds, about 15 frames, so five steps leave it part of the way up.
    h.Step(5);
    ASSERT_GT(panel->LocalScale().x, 1.0f);
    panel->SetActive(false);
    // x and y return to their loaded values inside SetActive, with no frame stepped; z is 0 and
    // not the loaded 3.
    EXPECT_EQ(panel->LocalScale(), (Vector3{1, 2, 0}));
    h.StepSeconds(1);
    EXPECT_EQ(panel->LocalScale(), (Vector3{1, 2, 0}));
    EXPECT_TRUE(log->marks.empty());
    // Enabling again takes whatever scale the object has as the new resting size.
    panel->SetLocalScale({3, 3, 1});
    panel->SetActive(true);
    EXPECT_EQ(scaler->InitialScale(), (Vector2{3, 3}));
}

TEST_F(ScalerTest, TwoRunsAtOnceBothEndAndTheLaterOneWritesLast) {
    Load({1, 1, 1}, 100, false);
    scaler->StartScalingObject();
    h.Step(3);
    // Three steps after the first call, 4/60 of a second has been applied: t is about 0.27 and the
    // scale about 1.175. Doubling that aims the second run at about 2.35, which is why the last
    // check asks for more than 2.
    scaler->StartScalingObject();  // starts from the partly grown scale, so it aims past 2
    h.StepSeconds(1);
    EXPECT_EQ(log->Whats(), (std::vector<std::string>{"ended", "ended"}));
    EXPECT_GT(panel->LocalScale().x, 2.0f);
}

}  // namespace
}  // namespace Engine
