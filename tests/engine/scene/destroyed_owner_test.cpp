// A component whose object was destroyed this frame still exists until the
// frame ends; a routine started on it then must not outlive it.
#include <gtest/gtest.h>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "support/harness.h"

namespace Engine {
namespace {

class DoomedStepper : public SceneComponent {
public:
    int steps = 0;
    Routine Fade() {
        ++steps;
        co_await WaitForFrame();
        ++steps;  // reads this component: it must still exist when this runs
    }
};

TEST(DestroyedOwner, RoutineStartedAfterTheDestroyIsRefused) {
    ComponentRegistry::Global().Register<DoomedStepper>("DoomedStepper");
    Harness h;
    h.LoadText(R"({"objects": [{"name": "Door", "components": [{"type": "DoomedStepper"}]}]})");
    DoomedStepper* stepper = h.Get<DoomedStepper>("/Door");
    ASSERT_NE(stepper, nullptr);
    RoutineId id = 1;
    h.GetRuntime().Post([&] {
        h.Scenes().Destroy(stepper->Object());
        id = stepper->StartRoutine(stepper->Fade());  // a handler still holding the raw pointer
    });
    h.Step(3);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(h.GetRuntime().Routines().RunningCount(), 0u);
    EXPECT_TRUE(h.Logs().AnyErrorContains("destroyed"));
}

}  // namespace
}  // namespace Engine
