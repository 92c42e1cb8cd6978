// WheelManager: a wheel in the 2D physics simulation. A click on its button
// gives the wheel's body one torque impulse of -3 or -4 (clockwise), and 3 or
// 4 seconds of scaled time later stops it dead and invokes wheelStopped. In
// between only the simulation (the body's inertia and angular drag) moves it;
// where it ends is not decided here.
//
// The body is the Rigidbody2D on this component's own object, fetched on
// start. Scene wiring: spinButton's click calls SpinWheel; the button stays
// visible but is made non-interactable by the spin. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Engine {
class Button;
class Rigidbody2D;
}  // namespace Engine

namespace Resources::Scripts::Levels::Level85 {

class WheelManager : public Engine::SceneComponent {
public:
    static constexpr int MinTorque = 3;     // impulse magnitude, inclusive
    static constexpr int MaxTorque = 5;     // exclusive
    static constexpr int MinStopDelay = 3;  // seconds, inclusive
    static constexpr int MaxStopDelay = 5;  // exclusive

    Engine::Ref<Engine::Button> spinButton;
    Engine::SceneEvent wheelStopped;

    static void Bind(Engine::ClassBinder<WheelManager>& b);

    void OnStart() override;

    void SpinWheel();

    // ---- state, for tests
    float LastTorque() const { return _lastTorque; }
    float LastStopDelay() const { return _lastStopDelay; }

private:
    Engine::Routine StopWheel(float delay);

    Engine::Ref<Engine::Rigidbody2D> _rigidBody;
    float _lastTorque = 0;
    float _lastStopDelay = 0;
};

}  // namespace Resources::Scripts::Levels::Level85
