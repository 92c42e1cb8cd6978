// A caller that breaks one of the engine's rules is stopped at the fault in
// Debug and sanitizer builds; in release the fault is logged and the engine
// goes on the safe way. Both ways are checked in every build.
#include <gtest/gtest.h>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/routine.h"

namespace Engine {
namespace {

class BrokenRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program has threads (logging, ads); a forked copy of it would not.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        _aborted = Assert::Aborts();
    }
    void TearDown() override { Assert::SetAborts(_aborted); }

private:
    bool _aborted = false;
};

Routine WaitsASecond(int& steps) {
    ++steps;
    co_await WaitForSeconds(1);
    ++steps;
}

// Resuming a routine by hand, as a caller might that does not know of StartRoutine.
Routine::Handle ResumedByHand(int& steps) {
    Routine routine = WaitsASecond(steps);
    Routine::Handle handle = routine.Release();
    handle.resume();
    return handle;
}

// Classes of their own for each test, as the registry is shared by them all.
template <int N>
class Plain : public SceneComponent {};
class NeverRegistered : public SceneComponent {};
class Orphan : public NeverRegistered {};

TEST_F(BrokenRuleTest, TimedWaitOutsideAnySchedulerStops) {
    Assert::SetAborts(true);
    int steps = 0;
    EXPECT_DEATH(ResumedByHand(steps), "a timed wait was awaited in a routine no scheduler runs");
}

TEST_F(BrokenRuleTest, TimedWaitOutsideAnySchedulerInReleaseIsLoggedAndParksTheRoutine) {
    Assert::SetAborts(false);
    LogCapture log;
    int steps = 0;
    Routine::Handle handle = ResumedByHand(steps);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(handle.done()) << "the routine must not run on past a wait nobody will end";
    EXPECT_TRUE(log.AnyErrorContains("Assertion failed: a timed wait was awaited in a routine no scheduler runs"));
    EXPECT_TRUE(log.AnyErrorContains("src/engine/scene/routine.cpp:"));
    handle.destroy();
}

TEST_F(BrokenRuleTest, SecondClassUnderATakenNameStops) {
    Assert::SetAborts(true);
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<Plain<1>>("BrokenRuleTwinA");
    EXPECT_DEATH(registry.Register<Plain<2>>("BrokenRuleTwinA"), "\"BrokenRuleTwinA\" is taken by another class");
}

TEST_F(BrokenRuleTest, SecondClassUnderATakenNameInReleaseLeavesTheNameToTheFirst) {
    Assert::SetAborts(false);
    LogCapture log;
    ComponentRegistry& registry = ComponentRegistry::Global();
    ComponentType& first = registry.Register<Plain<3>>("BrokenRuleTwinB");
    ComponentType& second = registry.Register<Plain<4>>("BrokenRuleTwinB");
    EXPECT_EQ(&second, &first);
    ASSERT_NE(registry.Find("BrokenRuleTwinB"), nullptr);
    EXPECT_EQ(registry.Find("BrokenRuleTwinB")->type, std::type_index(typeid(Plain<3>)));
    EXPECT_EQ(registry.Find(typeid(Plain<4>)), nullptr) << "the second class must stay unknown";
    EXPECT_TRUE(log.AnyErrorContains("\"BrokenRuleTwinB\" is taken by another class"));
}

TEST_F(BrokenRuleTest, TheSameClassRegisteredAgainIsNoFault) {
    Assert::SetAborts(true);
    LogCapture log;
    ComponentRegistry& registry = ComponentRegistry::Global();
    ComponentType& once = registry.Register<Plain<5>>("BrokenRuleOnce");
    EXPECT_EQ(&registry.Register<Plain<5>>("BrokenRuleOnce"), &once);
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(BrokenRuleTest, DerivedClassBeforeItsBaseStops) {
    Assert::SetAborts(true);
    EXPECT_DEATH((ComponentRegistry::Global().Register<Orphan, NeverRegistered>("BrokenRuleOrphan")),
                 "BrokenRuleOrphan is registered before its base type");
}

}  // namespace
}  // namespace Engine
