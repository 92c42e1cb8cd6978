/*
 * Loads a one-box scene from JSON text, starts a Mover on the box and compares the box's world
 * position as the harness steps frames. The box hangs under a parent that is itself offset, so a
 * move worked out in local coordinates would miss the expected values. Load has to run first in a
 * test: it fills the pointers the test body uses and steps one frame before the move is started.
 * Besides the end point, the tests cover the easing curve, deactivation in mid-move and the zero
 * and negative transition times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/animation/mover.h"
#include "recorder.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace Engine {
namespace {

using Animation::Mover;

class MoverTest : public ::testing::Test {
protected:
    // `fields` is the rest of the Mover's JSON object; the parent sits at (10, 20).
    void Load(const std::string& fields, Vector3 position = {3, 4, 5}) {
        auto num = [](float f) { return std::to_string(f); };
        auto report = h.LoadText(R"({"objects": [{"name": "Parent", "position": [10, 20, 1], "children": [
            {"name": "Box", "position": [)" + num(position.x) + ", " + num(position.y) + ", " + num(position.z) +
                                 R"(], "components": [{"type": "Mover", )" + fields + "}]}]}]}");
        // The text after << is built when the assertion fails, so front() is not reached with an
        // empty fault list.
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        box = h.Find("/Parent/Box");
        mover = h.Get<Mover>("/Parent/Box");
        ASSERT_TRUE(box && mover);
        h.Step();
    }

    Harness h;
    SceneObject* box = nullptr;
    Mover* mover = nullptr;
};

struct MoveCase {
    const char* name;
    // Pasted unchanged into the JSON, so a name carries its own quotation marks while a number
    // such as 4 stands bare.
    const char* direction;  // as scene data writes it: a name or a number
    Vector2 displacement;   // for d = 2
};

class MoverDirectionTest : public MoverTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoverDirectionTest, EndsExactlyAtTheDisplacedWorldPositionWithZeroZ) {
    const MoveCase& c = GetParam();
    Load(std::string(R"("distanceToMove": 2, "transitionTime": 0.3, "moveDirection": )") + c.direction);
    Vector3 start = box->Position();
    mover->StartMovingObject();
    // Half a second outlasts the 0.3 second transition, so the position read next is the resting
    // one.
    h.StepSeconds(0.5);
    Vector3 expected{start.x + c.displacement.x, start.y + c.displacement.y, 0};
    EXPECT_EQ(box->Position(), expected) << "expected " << ToString(expected) << ", got " << ToString(box->Position());
}

INSTANTIATE_TEST_SUITE_P(Directions, MoverDirectionTest,
                         ::testing::Values(MoveCase{"X", R"("X")", {2, 0}}, MoveCase{"Y", R"("Y")", {0, 2}},
                                           MoveCase{"XPositiveYPositive", R"("XPositiveYPositive")", {2, 2}},
                                           MoveCase{"XNegativePositiveY", R"("XNegativePositiveY")", {-2, 2}},
                                           MoveCase{"XNegativeYNegative", "4", {-2, -2}},
                                           MoveCase{"NumberOutsideTheListStays", "7", {0, 0}},
                                           MoveCase{"NegativeNumberStays", "-1", {0, 0}}),
                         Engine::CaseName());

TEST_F(MoverTest, ZeroTransitionTimeLandsInsideTheCall) {
    Load(R"("moveDirection": "XNegativePositiveY", "distanceToMove": 2)");  // transitionTime left at 0
    Vector3 start = box->Position();
    mover->StartMovingObject();
    // No frame has been stepped since the call; the three steps that follow show that nothing
    // moves the box afterwards.
    EXPECT_EQ(box->Position(), (Vector3{start.x - 2, start.y + 2, 0}));
    h.Step(3);
    EXPECT_EQ(box->Position(), (Vector3{start.x - 2, start.y + 2, 0}));
}

TEST_F(MoverTest, PathEasesInAndOutSymmetricallyAndHoldsAtTheTarget) {
    Load(R"("moveDirection": "X", "distanceToMove": 6, "transitionTime": 1)");
    float x0 = box->Position().x;
    mover->StartMovingObject();
    // The first sample is taken after the call but before any step, and it already holds the
    // movement for t = 1/60. That is why index 14 means t = 15/60.
    std::vector<float> dx{box->Position().x - x0};
    for (int i = 0; i < 70; ++i) {
        h.Step();
        dx.push_back(box->Position().x - x0);
    }
    // Step i applied t = (i + 1) / 60: smoothstep is 0.15625 at a quarter, 0.5 halfway, 0.84375 at three quarters.
    EXPECT_NEAR(dx[14], 6 * 0.15625f, 1e-3f);
    // Index 29 is t = 30/60, where half of the distance of 6 is covered.
    EXPECT_NEAR(dx[29], 3.0f, 1e-3f);
    EXPECT_NEAR(dx[44], 6 * 0.84375f, 1e-3f);
    // Seventy steps run past the one-second move, so the last samples are equal; the comparison
    // therefore allows equality.
    for (std::size_t i = 1; i < dx.size(); ++i) EXPECT_GE(dx[i], dx[i - 1]) << "at step " << i;
    EXPECT_EQ(box->Position().x, x0 + 6);
}

TEST_F(MoverTest, DeactivatingMidMoveStopsWhereItIs) {
    Load(R"("moveDirection": "Y", "distanceToMove": 10, "transitionTime": 1)");
    mover->StartMovingObject();
    // Twenty frames are a third of the one-second move; the 1.5 seconds stepped later would be
    // enough to finish it.
    h.Step(20);
    Vector3 stoppedAt = box->Position();
    box->SetActive(false);
    h.StepSeconds(1.5);
    EXPECT_EQ(box->Position(), stoppedAt);
}

TEST_F(MoverTest, NegativeTransitionTimeIsReportedAndHoldsTheStart) {
    Load(R"("moveDirection": "X", "distanceToMove": 2, "transitionTime": -1)");
    Vector3 start = box->Position();
    mover->StartMovingObject();
    h.StepSeconds(2);
    EXPECT_TRUE(h.Logs().AnyErrorContains("Mover on /Parent/Box: transitionTime -1"));
    // x and y stay at the start, yet z still becomes 0, so the start position is written even with
    // a negative time.
    EXPECT_EQ(box->Position(), (Vector3{start.x, start.y, 0}));
}

}  // namespace
}  // namespace Engine
