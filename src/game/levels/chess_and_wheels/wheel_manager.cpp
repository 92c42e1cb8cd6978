/*
 * Starts a physics wheel with one random impulse and ends the spin by a timer, not by watching the
 * body come to rest. OnStart has to find the body before SpinWheel can push it; SpinWheel then
 * starts StopWheel with the delay it drew. When there is no body, the timer still runs and
 * wheelStopped is still invoked.
 */
#include "game/levels/chess_and_wheels/wheel_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Resources::Scripts::Levels::Level85 {

void WheelManager::Bind(Engine::ClassBinder<WheelManager>& b) {
    b.Field("spinButton", &WheelManager::spinButton)
        .Field("wheelStopped", &WheelManager::wheelStopped)
        .Operation("SpinWheel", &WheelManager::SpinWheel);
}

void WheelManager::OnStart() {
    if (Engine::Rigidbody2D* body = GetComponent<Engine::Rigidbody2D>()) {
        // The cast keeps using the body's existing shared ownership; building a new shared pointer
        // from the raw one would start a second, separate count.
        _rigidBody = std::static_pointer_cast<Engine::Rigidbody2D>(body->shared_from_this());
    } else {
        Engine::Log::Error("WheelManager on " + Object()->Path() +
                           ": the object has no Rigidbody2D; add one (freezePosition: true) so the wheel can spin");
    }
}

void WheelManager::SpinWheel() {
    // The draw is -3 or -4: the range from -3 down to -5, exclusive.
    _lastTorque = -static_cast<float>(Engine::Random::Range(MinTorque, MaxTorque));
    if (Engine::Rigidbody2D* body = _rigidBody.Get()) body->AddTorqueImpulse(_lastTorque);
    _lastStopDelay = static_cast<float>(Engine::Random::Range(MinStopDelay, MaxStopDelay));
    StartRoutine(StopWheel(_lastStopDelay));
    if (Engine::Button* button = spinButton.Get()) button->SetInteractable(false);
}

Engine::Routine WheelManager::StopWheel(float delay) {
    co_await Engine::WaitForSeconds(delay);
    // The body is fetched again after the wait, because it may no longer exist by then.
    if (Engine::Rigidbody2D* body = _rigidBody.Get()) body->SetAngularVelocity(0);
    wheelStopped.Invoke();
}

}  // namespace Resources::Scripts::Levels::Level85
