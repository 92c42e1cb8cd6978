// The smooth-step run shared by Scaler and Mover: a 2D value eased from a
// start to an end over a transition time, applied once per frame.
//
// Await it from a component's routine; its first step (and so the first value)
// runs inside the StartRoutine call that began the outer routine. Each step adds
// this frame's delta to t, applies smoothstep(t) of the way, then waits one frame;
// the step that brings t to 1 applies the end value exactly and the run ends at
// the next frame. `owner` names the caller in the error a negative time logs.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/math.h"
#include "engine/scene/routine.h"

namespace Animation {

Engine::Routine SmoothStepRun(Engine::Vector2 start, Engine::Vector2 end, float transitionTime,
                              std::function<void(Engine::Vector2)> apply, std::string owner);

}  // namespace Animation
