// The helpers components share: a listener that never reaches a destroyed
// component, and the claim of a component kept once across scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/scene_manager.h"
#include "support/harness.h"

namespace Engine {
namespace {

// Checks two component helpers in a running harness: listeners tied to a component's lifetime, and
// a static slot that one component claims and keeps. Hearer notes what an event delivers, so its
// test can compare calls made before its object is destroyed, after that, and after it is freed.
// Keeper tries for the slot in OnCreate and empties it in OnDestroy, while its test loads two
// scenes that each bring a Keeper.
class Hearer : public SceneComponent {
public:
    std::vector<std::string> heard;
    void Hear(std::string what, int times) { heard.push_back(what + " x" + std::to_string(times)); }
};

class Keeper : public SceneComponent {
public:
    static Keeper* Instance;
    bool claimed = false;
    void OnCreate() override { claimed = ClaimPersistentInstance(Instance); }
    void OnDestroy() override {
        // The losing component is destroyed too, and without this check its OnDestroy would clear
        // the slot the first one still holds.
        if (Instance == this) Instance = nullptr;
    }
};
Keeper* Keeper::Instance = nullptr;

class ComponentHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Global().Register<Hearer>("Hearer");
        ComponentRegistry::Global().Register<Keeper>("Keeper");
    }
    // The slot is static and outlives the harness, so a pointer left in it could make the next
    // test's first Keeper lose its claim.
    void TearDown() override { Keeper::Instance = nullptr; }

    Harness h;
};

TEST_F(ComponentHelpersTest, ListenerCallsTheComponentOnlyWhileItLives) {
    h.LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Hearer"}]}]})");
    Hearer* hearer = h.Get<Hearer>("/A");
    ASSERT_NE(hearer, nullptr);
    SceneEventT<std::string, int> said;
    said.AddListener(hearer->Listener(&Hearer::Hear));
    // A lambda listener gets the component as its first argument; passing 0 tells its entry,
    // "hello x0", from the method's "hello x2".
    said.AddListener(hearer->Listener([](Hearer& self, const std::string& what, int) { self.Hear(what, 0); }));
    said.Invoke("hello", 2);
    EXPECT_EQ(hearer->heard, (std::vector<std::string>{"hello x2", "hello x0"}));

    // Destroyed but not yet freed: the rest of the frame must not reach it.
    h.Scenes().Destroy(h.Find("/A"));
    said.Invoke("late", 1);
    EXPECT_EQ(hearer->heard.size(), 2u);
    // Freed: the listeners outlive it and stay quiet.
    h.Step();
    ASSERT_EQ(h.Find("/A"), nullptr);
    said.Invoke("later", 1);
    // Listeners of a freed component are skipped but not dropped, so both still count.
    EXPECT_EQ(said.ListenerCount(), 2u);
}

TEST_F(ComponentHelpersTest, FirstClaimantIsKeptAcrossLoadsAndALaterOneRemovesItsObject) {
    h.LoadText(R"({"objects": [{"name": "First", "components": [{"type": "Keeper"}]}]})");
    Keeper* first = h.Get<Keeper>("/First");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->claimed);
    EXPECT_EQ(Keeper::Instance, first);
    EXPECT_TRUE(h.Scenes().IsPersistent(h.Find("/First")));

    h.LoadText(R"({"objects": [{"name": "Second", "components": [{"type": "Keeper"}]}]})", "Next", 2);
    h.Step();
    EXPECT_EQ(h.Find("/Second"), nullptr) << "the second keeper's object is removed";
    EXPECT_EQ(h.Get<Keeper>("/First"), first) << "the first keeper survives the load";
    EXPECT_EQ(Keeper::Instance, first);
}

}  // namespace
}  // namespace Engine
