// Delayer: invokes delayedAction delayTime seconds after StartDelayEvent (0:
// in the next frame, never inside the call). The delay is read when the call
// is made; each call waits on its own, so two calls invoke twice. Deactivating
// the object drops pending events for good. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"

namespace Animation {

class Delayer : public Engine::SceneComponent {
public:
    float delayTime = 0;
    Engine::SceneEvent delayedAction;

    static void Bind(Engine::ClassBinder<Delayer>& b);

    void StartDelayEvent();

private:
    Engine::Routine DelayEventCoroutine(float delay);
};

}  // namespace Animation
