// The frame-call phase walks only the components whose class has frame
// calls, from a list kept as components come and go. What a frame call does
// to the scene (enable, disable, add, destroy, load) must reach that list so
// that every other component is called exactly when it would be otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "support/harness.h"

namespace Engine {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records its label on every frame call and runs `action` on the next one.
class Ticker : public SceneComponent {
public:
    std::string label = "?";
    std::function<void()> action;
    static void Bind(ClassBinder<Ticker>& b) { b.Field("label", &Ticker::label); }
    void OnFrame() override {
        Calls().push_back(label);
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// Its frame calls come from its base: it is in the list too.
class InheritedTicker : public Ticker {};

class Silent : public SceneComponent {};

class FrameCallsTest : public ::testing::Test {
public:  // the cases' lambdas reach in
    void SetUp() override {
        auto& registry = ComponentRegistry::Global();
        registry.Register<Ticker>("Ticker");
        registry.Register<InheritedTicker, Ticker>("InheritedTicker");
        registry.Register<Silent>("Silent");
        h.LoadText(R"({"objects": [
          {"name": "A", "components": [{"type": "Ticker", "label": "a1"}, {"type": "Silent"},
                                       {"type": "InheritedTicker", "label": "a2"}]},
          {"name": "B", "components": [{"type": "Ticker", "label": "b"}],
           "children": [{"name": "B1", "components": [{"type": "Ticker", "label": "b1"}]}]},
          {"name": "C", "components": [{"type": "Ticker", "label": "c"}]}
        ]})");
        h.Step();  // the starts
        Calls().clear();
    }
    Ticker* Get(const std::string& path) { return h.Get<Ticker>(path); }
    // The calls of one frame.
    std::vector<std::string> Frame() {
        Calls().clear();
        h.Step();
        return Calls();
    }
    using Labels = std::vector<std::string>;
    Harness h;
};

TEST_F(FrameCallsTest, OnlyClassesWithFrameCallsAreListedAndTheOrderIsCreationOrder) {
    const auto& registry = ComponentRegistry::Global();
    EXPECT_TRUE(registry.Find("Ticker")->frameCalls);
    EXPECT_TRUE(registry.Find("InheritedTicker")->frameCalls) << "an override in a base class counts";
    EXPECT_FALSE(registry.Find("Silent")->frameCalls);
    EXPECT_EQ(Frame(), (Labels{"a1", "a2", "b", "b1", "c"}));

    // A copy comes after everything made before it, an added component after the copy.
    h.Scenes().Instantiate(*h.Find("/A"), nullptr);
    h.Find("/C")->AddComponent<Ticker>()->label = "added";
    EXPECT_EQ(Frame(), (Labels{"a1", "a2", "b", "b1", "c", "a1", "a2", "added"}))
        << "started this frame, then called in it";
}

TEST_F(FrameCallsTest, WhatAFrameCallChangesReachesTheRestOfTheSameFrame) {
    struct Case {
        const char* name;
        std::function<void(FrameCallsTest&)> inA1;  // run from a1's frame call
        Labels thisFrame;
        Labels nextFrame;
    };
    const std::vector<Case> cases = {
        {"disable a later one", [](FrameCallsTest& t) { t.Get("/C")->SetEnabled(false); },
         {"a1", "a2", "b", "b1"}, {"a1", "a2", "b", "b1"}},
        {"disable and enable again", [](FrameCallsTest& t) {
             t.Get("/C")->SetEnabled(false);
             t.Get("/C")->SetEnabled(true);
         },
         {"a1", "a2", "b", "b1", "c"}, {"a1", "a2", "b", "b1", "c"}},
        {"deactivate a subtree", [](FrameCallsTest& t) { t.h.Find("/B")->SetActive(false); },
         {"a1", "a2", "c"}, {"a1", "a2", "c"}},
        {"destroy a later subtree", [](FrameCallsTest& t) { t.h.Scenes().Destroy(t.h.Find("/B")); },
         {"a1", "a2", "c"}, {"a1", "a2", "c"}},
        {"destroy its own object", [](FrameCallsTest& t) { t.h.Scenes().Destroy(t.h.Find("/A")); },
         {"a1", "b", "b1", "c"}, {"b", "b1", "c"}},
        {"add a component", [](FrameCallsTest& t) { t.h.Find("/B/B1")->AddComponent<Ticker>()->label = "new"; },
         {"a1", "a2", "b", "b1", "c"}, {"a1", "a2", "b", "b1", "c", "new"}},
        {"load another scene now",
         [](FrameCallsTest& t) {
             t.h.Scenes().LoadSceneFromText(R"({"objects": [{"name": "D", "components": [{"type": "Ticker", "label": "d"}]}]})",
                                            "next.json", "Next", 2);
         },
         {"a1"}, {"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Get("/A")->action = [this, &c] { c.inA1(*this); };
        EXPECT_EQ(Frame(), c.thisFrame);
        EXPECT_EQ(Frame(), c.nextFrame);
    }
}

TEST_F(FrameCallsTest, AComponentReenabledLaterIsCalledAgainInItsPlace) {
    Get("/B")->SetEnabled(false);
    EXPECT_EQ(Frame(), (Labels{"a1", "a2", "b1", "c"}));
    Get("/C")->action = [this] { Get("/B")->SetEnabled(true); };  // after its place in this frame
    EXPECT_EQ(Frame(), (Labels{"a1", "a2", "b1", "c"}));
    EXPECT_EQ(Frame(), (Labels{"a1", "a2", "b", "b1", "c"}));
}

}  // namespace
}  // namespace Engine
