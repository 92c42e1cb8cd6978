// The physics world joins the frame when the first collider is enabled. That
// can happen inside another system's turn: here a click handler, run by the
// pointer input, shows an object with the runtime's first collider, while
// systems that come after the pointer input still wait for their turn (as the
// audio and the renderer do in the app).
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

struct CountingSystem : FrameSystem {
    int inputs = 0;
    void OnInput() override { ++inputs; }
};

TEST_F(UiTest, FirstColliderShownByAClickJoinsTheFrame) {
    Json button{{"type", "Button"},
                {"onClick", Json::array({Json{{"target", "/Canvas/Crate"}, {"component", "SceneObject"},
                                              {"op", "SetActive"}, {"arg", true}}})}};
    Json crate = Box("Crate", 600, 600, 100, 100, Json::array({Json{{"type", "BoxCollider2D"}}}));
    crate["active"] = false;
    Load(CanvasScene(Json::array({Box("Show", 100, 100, 300, 120, Json::array({ImageComponent(), button})), crate})));
    ASSERT_EQ(h.GetRuntime().Service<PhysicsWorld>(), nullptr) << "no collider was enabled before the click";
    CountingSystem later[2];
    for (CountingSystem& s : later) h.GetRuntime().AddSystem(&s);

    Tap({200, 150});
    EXPECT_TRUE(h.Find("/Canvas/Crate")->ActiveInHierarchy());
    EXPECT_NE(h.GetRuntime().Service<PhysicsWorld>(), nullptr);
    h.Step(2);
    for (CountingSystem& s : later) {
        EXPECT_EQ(s.inputs, 4) << "every later system had its turn in each frame";
        h.GetRuntime().RemoveSystem(&s);
    }
}

}  // namespace
}  // namespace Engine
