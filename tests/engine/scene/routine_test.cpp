/*
 * Checks in which frame, and at which point of it, a routine goes on after each kind of wait, and
 * what ends it early. Stepper's routines stamp their steps with the frame number, and DrawMarker
 * adds a stamp at each drawing phase. SetUp uses up frame 1, so a routine started directly by a
 * test begins at 1 and the next Step is frame 2. Tests that want only the routine's own stamps
 * remove the marker first.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/harness.h"

namespace Engine {
namespace {

// Records, for each step of a routine, the frame it ran in.
class Stepper : public SceneComponent {
public:
    std::vector<std::string> steps;
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Routine Seconds(float s) {
        Mark("begin");
        co_await WaitForSeconds(s);
        Mark("after");
    }
    Routine Frames() {
        Mark("begin");
        co_await WaitForFrame();
        Mark("one");
        co_await WaitForFrame();
        Mark("two");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        Mark("eof");
        co_await WaitForEndOfFrame();
        Mark("eof");
    }
    Routine Inner() {
        Mark("inner");
        co_await WaitForSeconds(0.5f);
        Mark("inner-done");
    }
    Routine Outer() {
        Mark("outer");
        co_await Inner();
        Mark("outer-done");
    }
};

// Marks each drawing phase, so tests can see what ran before and after it.
class DrawMarker : public FrameSystem {
public:
    // Keeps a reference to the fixture's pointer, not its value: the marker is built while s is
    // still null and sees the component once SetUp has found it.
    explicit DrawMarker(Stepper*& s) : _s(s) {}
    void OnDraw() override {
        if (_s) _s->Mark("draw");
    }

private:
    Stepper*& _s;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Global().Register<Stepper>("Stepper");
        h.LoadText(R"({"objects": [{"name": "S", "components": [{"type": "Stepper"}]}]})");
        s = h.Get<Stepper>("/S");
        h.GetRuntime().AddSystem(&marker);
        h.Step();  // frame 1: starts
        s->steps.clear();
    }
    Harness h;
    Stepper* s = nullptr;
    DrawMarker marker{s};
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndZeroSecondsMeansNextFrame) {
    s->StartRoutine(s->Seconds(0));
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1"}));
    h.Step();
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1", "after@2", "draw@2"}));
}

TEST_F(RoutineTest, SecondsCountFromTheEndOfTheCurrentFrame) {
    // Frame 1 is at t = 1/60; three seconds later is frame 181.
    s->StartRoutine(s->Seconds(3));
    h.Step(179);
    EXPECT_EQ(s->steps.size(), 180u) << "begin plus 179 draws, no resume yet";
    h.Step();
    // Entries 0 to 179 are begin and the draws of frames 2 to 180, so index 180 is frame 181's
    // first entry: the resume comes before the draw.
    EXPECT_EQ(s->steps[180], "after@181");
}

TEST_F(RoutineTest, FrameWaitsAndEndOfFrameFollowTheFrameOrder) {
    h.GetRuntime().RemoveSystem(&marker);
    s->StartRoutine(s->Frames());
    h.Step(3);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1", "one@2", "two@3"}));
    s->steps.clear();
    h.GetRuntime().AddSystem(&marker);
    h.GetRuntime().Post([&] { s->StartRoutine(s->EndOfFrame()); });
    h.Step(2);
    // Step(3) ended at frame 4, so the posted routine starts in frame 5. Its first wait ends after
    // that frame's draw; the second, begun at the end of frame 5, lasts until the end of frame 6.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"draw@5", "eof@5", "draw@6", "eof@6"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    h.GetRuntime().RemoveSystem(&marker);
    s->StartRoutine(s->Outer());
    h.StepSeconds(1);
    // Half a second is 30 frames, so Inner resumes at 1 + 30 = 31, and Outer goes on in that same
    // frame.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"outer@1", "inner@1", "inner-done@31", "outer-done@31"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    h.GetRuntime().RemoveSystem(&marker);
    s->StartRoutine(s->Seconds(0.1f));
    s->StartRoutine(s->Outer());
    // Outer and the Inner it waits for count as one.
    EXPECT_EQ(h.GetRuntime().Routines().RunningCount(), 2u);
    h.Find("/S")->SetActive(false);
    EXPECT_EQ(h.GetRuntime().Routines().RunningCount(), 0u);
    h.Find("/S")->SetActive(true);
    h.StepSeconds(1);
    // The second stepped is longer than both waits, 0.1 and 0.5, so a routine that survived would
    // have added an entry.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1", "outer@1", "inner@1"}));
    s->StartRoutine(s->Seconds(5));
    s->StartRoutine(s->Seconds(5));
    EXPECT_EQ(h.GetRuntime().Routines().RunningCount(), 2u);
    s->StopAllRoutines();
    EXPECT_EQ(h.GetRuntime().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    h.Find("/S")->SetActive(false);
    EXPECT_EQ(s->StartRoutine(s->Seconds(1)), 0u);
    // Not even "begin" is there: calling Seconds only makes the routine, and its body first runs
    // once StartRoutine accepts it.
    EXPECT_TRUE(s->steps.empty());
    EXPECT_TRUE(h.Logs().AnyErrorContains("inactive object"));
}

}  // namespace
}  // namespace Engine
