// Frame systems take their turns in their stated order, whenever they were
// added, and a system added or removed during a phase leaves the other turns
// of that phase as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace Engine {
namespace {

struct Turns : FrameSystem {
    Turns(std::vector<std::string>& turns, std::string label) : log(turns), name(std::move(label)) {}
    void OnInput() override {
        log.push_back(name);
        if (onTurn) std::exchange(onTurn, nullptr)();
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onTurn;  // once, in its next turn
};

class FrameSystemsTest : public ::testing::Test {
protected:
    std::vector<std::string> InputTurns() {
        log.clear();
        h.Step();
        return log;
    }
    void TearDown() override {
        for (Turns* t : {&script, &drawing, &physics, &other}) h.GetRuntime().RemoveSystem(t);
    }

    Harness h;
    std::vector<std::string> log;
    Turns script{log, "script"}, drawing{log, "drawing"}, physics{log, "physics"}, other{log, "other"};
};

TEST_F(FrameSystemsTest, TurnsFollowTheOrderNotTheOrderOfAdding) {
    Runtime& runtime = h.GetRuntime();
    runtime.AddSystem(&drawing, SystemOrder::Drawing);
    runtime.AddSystem(&other);
    runtime.AddSystem(&physics, SystemOrder::Physics);
    runtime.AddSystem(&script, SystemOrder::Script);
    EXPECT_EQ(InputTurns(), (std::vector<std::string>{"script", "physics", "other", "drawing"}));
}

TEST_F(FrameSystemsTest, ASystemAddedInATurnRunsInThisPhaseOnlyWhenPlacedAfterIt) {
    Runtime& runtime = h.GetRuntime();
    runtime.AddSystem(&physics, SystemOrder::Physics);
    runtime.AddSystem(&drawing, SystemOrder::Drawing);
    physics.onTurn = [&] {
        runtime.AddSystem(&script, SystemOrder::Script);  // before the running one: next frame
        runtime.AddSystem(&other);                         // after it: this phase
    };
    EXPECT_EQ(InputTurns(), (std::vector<std::string>{"physics", "other", "drawing"}));
    EXPECT_EQ(InputTurns(), (std::vector<std::string>{"script", "physics", "other", "drawing"}));
}

TEST_F(FrameSystemsTest, ASystemRemovedInATurnSkipsNoOtherTurn) {
    Runtime& runtime = h.GetRuntime();
    runtime.AddSystem(&script, SystemOrder::Script);
    runtime.AddSystem(&physics, SystemOrder::Physics);
    runtime.AddSystem(&other);
    runtime.AddSystem(&drawing, SystemOrder::Drawing);
    physics.onTurn = [&] {
        runtime.RemoveSystem(&script);   // had its turn
        runtime.RemoveSystem(&physics);  // the running one
        runtime.RemoveSystem(&drawing);  // still to come: no turn
    };
    EXPECT_EQ(InputTurns(), (std::vector<std::string>{"script", "physics", "other"}));
    EXPECT_EQ(InputTurns(), (std::vector<std::string>{"other"}));
}

}  // namespace
}  // namespace Engine
