#include "game/animation/smooth_step_run.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/time.h"

namespace Animation {

namespace {

// start·(1 − s) + end·s rather than start + (end − start)·s: the same curve, but
// s = 1 lands on the end value bit for bit, so a run stops exactly at its target.
Engine::Vector2 Ease(Engine::Vector2 start, Engine::Vector2 end, float s) {
    return {start.x * (1 - s) + end.x * s, start.y * (1 - s) + end.y * s};
}

}  // namespace

Engine::Routine SmoothStepRun(Engine::Vector2 start, Engine::Vector2 end, float transitionTime,
                              std::function<void(Engine::Vector2)> apply, std::string owner) {
    // The rate is read once, when the run starts.
    const float rate = 1.0f / transitionTime;
    // A zero time has an infinite rate: the run is over at its first step, even
    // when that step comes before the first frame (delta 0, and 0 · ∞ is no number).
    const bool immediate = std::isinf(rate);
    if (transitionTime < 0) {
        Engine::Log::Error(owner + ": transitionTime " + std::to_string(transitionTime) +
                           " is negative, so the run never ends and holds its start value until the object is "
                           "deactivated; set a time of 0 or more");
    }
    float t = 0;
    do {
        t = immediate ? 1.0f : t + Engine::Time::DeltaTime() * rate;
        apply(Ease(start, end, Engine::SmoothStep01(t)));
        co_await Engine::WaitForFrame();
    } while (t < 1);
}

}  // namespace Animation
