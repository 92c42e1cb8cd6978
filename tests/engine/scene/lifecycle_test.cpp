/*
 * Checks which lifecycle calls a component gets, and in what order, when objects are loaded,
 * activated, destroyed or carried over to another scene. The tests load a small scene, act on it,
 * and mostly compare the shared CallLog with an exact sequence. Creation and enabling are logged
 * as soon as the load or activation happens, while starts wait for the next Step, so where a test
 * steps or clears the log matters.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/harness.h"

namespace Engine {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbe();
        // The log is one static shared by all tests, so entries left by an earlier one would break
        // the exact comparisons.
        CallLog().clear();
    }
    Harness h;
};

constexpr const char* TwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "label": "a1"}, {"type": "Probe", "label": "a2"}]},
  {"name": "B", "active": false, "components": [{"type": "Probe", "label": "b"}]},
  {"name": "C", "components": [{"type": "Probe", "label": "c", "enabled": false}]}
]})";

TEST_F(LifecycleTest, EveryCreationOfASceneComesBeforeAnyStart) {
    h.LoadText(TwoObjects);
    // B adds nothing because its object is inactive; c is created but not enabled because only the
    // component is off.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"a1.create", "a1.enable", "a2.create", "a2.enable", "c.create"}));
    h.Step();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"a1.create", "a1.enable", "a2.create", "a2.enable", "c.create",
                                                   "a1.start", "a2.start"}));
    h.Step(2);
    // One Step plus Step(2) gives 3, so the frame that starts a component also gives it a frame
    // call.
    EXPECT_EQ(h.Get<Probe>("/A")->frames, 3);
    EXPECT_EQ(h.Get<Probe>("/C")->frames, 0) << "a disabled component gets no per-frame call";
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivatedAndStartedNextFrame) {
    h.LoadText(TwoObjects);
    h.Step();
    CallLog().clear();
    SceneObject* b = h.Find("/B");
    b->SetActive(true);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"b.create", "b.enable"}));
    h.Step();
    EXPECT_EQ(CallLog().back(), "b.start");
    b->SetActive(false);
    b->SetActive(true);
    h.Step();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"b.create", "b.enable", "b.start", "b.disable", "b.enable"}))
        << "creation and start happen once";
}

TEST_F(LifecycleTest, DeactivationHidesFromLookupsAndDestroyCallsDisableThenDestroy) {
    h.LoadText(TwoObjects);
    h.Step();
    EXPECT_EQ(h.Scenes().FindObjectOfType<Probe>()->label, "a1");
    h.Find("/A")->SetActive(false);
    // This lookup goes by the object's active state, not the component's enabled flag: c is
    // disabled yet found, while b sits on an inactive object and is passed over.
    EXPECT_EQ(h.Scenes().FindObjectOfType<Probe>()->label, "c");
    EXPECT_EQ(h.Scenes().FindObjectsOfType<Probe>().size(), 1u);
    CallLog().clear();
    SceneObject* c = h.Find("/C");
    c->GetComponent<Probe>()->SetEnabled(true);
    h.Scenes().Destroy(c);
    EXPECT_EQ(h.Find("/C"), nullptr);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"c.enable", "c.disable", "c.destroy"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButPersistentObjects) {
    h.LoadText(TwoObjects);
    SceneObject* a = h.Find("/A");
    h.Scenes().MarkPersistent(a);
    ObjectRef b(h.Find("/B")->shared_from_this());
    CallLog().clear();
    h.LoadText(R"({"objects": [{"name": "D", "tag": "T"}, {"name": "E", "tag": "T"}]})", "Next", 2);
    EXPECT_FALSE(b) << "a reference to a destroyed object reads as empty";
    EXPECT_EQ(h.Find("/A"), a);
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "Next");
    EXPECT_EQ(h.Scenes().ActiveSceneBuildIndex(), 2);
    // c was created but never enabled, so its destroy comes without a disable before it; the
    // persistent A gets no call.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"c.destroy"})) << "B never ran, so it is not told it is destroyed";
    auto tagged = h.Scenes().FindAllWithTag("T");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Name(), "D");
    EXPECT_EQ(tagged[1]->Name(), "E");
}

TEST_F(LifecycleTest, PersistentObjectMovedIntoTheSceneGoesWithItAndIsForgotten) {
    h.LoadText(TwoObjects);
    SceneObject* a = h.Find("/A");
    h.Scenes().MarkPersistent(a);
    // Under C, A belongs to the scene again, and its persistent mark no longer saves it from the
    // next load.
    a->SetParent(h.Find("/C"), false);
    const SceneObject* gone = a;  // compared, never read: its memory is released by the load
    h.LoadText(R"({"objects": [{"name": "D"}]})", "Next", 2);
    EXPECT_EQ(h.Find("/C/A"), nullptr);
    EXPECT_FALSE(h.Scenes().IsPersistent(gone))
        << "a stale entry would keep whatever object is made at the same address next";
}

TEST_F(LifecycleTest, LoadAskedForDuringAFrameHappensAtItsEnd) {
    h.Scenes().SetSceneList({{"Intro", "x"}, {"L1", "y"}});
    h.LoadText(TwoObjects);
    // The callback runs inside the Step below, during a frame; with two scenes listed, index 7 is
    // refused and B is still there afterwards.
    h.GetRuntime().Post([&] {
        h.Scenes().LoadScene(7);  // out of range: logged, ignored
        h.Scenes().Destroy(h.Find("/A"));
        EXPECT_NE(h.Find("/B"), nullptr);
    });
    h.Step();
    EXPECT_TRUE(h.Logs().AnyErrorContains("no scene with build index 7"));
    EXPECT_EQ(h.Find("/A"), nullptr);
}

}  // namespace
}  // namespace Engine
