// WheelFortuneManager: the colour wheel. A click on its button plans a total
// turn T of 60 * k degrees (k from 20 to 26) and turns the wheel's object
// frame by frame: at 360 degrees a second, a quarter slower once a third of T
// is done, and another quarter slower once two thirds are done. When the turn
// adds up to T, currentlyPickedColor takes the name of T (see ColorForTurn)
// and rotationComplete fires.
//
// The name depends on T alone, so the wheel picture must put the sector of
// that name under the marker after a turn of T in `direction`: with the
// marker at 12 o'clock and a clockwise turn, the sector centred
// (T mod 360) degrees counter-clockwise from the top ends under it (0 Red,
// 60 Blue, 120 Purple, 180 Yellow, 240 Green, 300 Orange). Two of the seven
// k (20 and 26) give Purple, which therefore comes twice as often.
//
// Scene wiring: spinWheelButton's click calls SpinWheelFortune; the button is
// hidden for good by the first spin. Main thread only.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Engine {
class Button;
}

namespace Resources::Scripts::Levels::Level85 {

class WheelFortuneManager : public Engine::SceneComponent {
public:
    enum class RotationDirection { Clockwise = -1, CounterClockwise = 1 };

    static constexpr int MinTurnSteps = 20;  // k, inclusive
    static constexpr int MaxTurnSteps = 27;  // k, exclusive
    static constexpr int DegreesPerTurnStep = 60;
    static constexpr int StartSpeed = 360;  // degrees per second

    RotationDirection direction = RotationDirection::Clockwise;
    // The colour name of the last finished spin; empty until one has ended.
    std::string currentlyPickedColor;
    Engine::Ref<Engine::Button> spinWheelButton;
    Engine::SceneEvent rotationComplete;

    static void Bind(Engine::ClassBinder<WheelFortuneManager>& b);

    void SpinWheelFortune();

    // The name for a planned total turn in degrees: a = (T mod 360) + 30 gives
    // 30 Red, 90 Blue, 150 Purple, 210 Yellow, 270 Green, 330 Orange; any other
    // a gives "" (the last name stays).
    static std::string_view ColorForTurn(float totalRotation);
    // A random planned turn: 60 * k degrees, k uniform in [20, 27).
    static float DrawTotalTurn();

    // ---- state, for the scene's other components and tests
    bool IsSpinning() const { return _spinning; }
    float PlannedTurn() const { return _plannedTurn; }
    float TurnedSoFar() const { return _turned; }
    int CurrentSpeed() const { return _speed; }  // degrees per second

private:
    Engine::Routine RotateObject(float totalRotationAmount, int rotationDegreesPerSecond);

    bool _spinning = false;
    float _plannedTurn = 0;
    float _turned = 0;
    int _speed = 0;
};

}  // namespace Resources::Scripts::Levels::Level85

namespace Engine {
template <>
struct EnumNames<Resources::Scripts::Levels::Level85::WheelFortuneManager::RotationDirection> {
    using E = Resources::Scripts::Levels::Level85::WheelFortuneManager::RotationDirection;
    static std::span<const std::pair<std::string_view, E>> Values() {
        static constexpr std::array<std::pair<std::string_view, E>, 2> values{{
            {"Clockwise", E::Clockwise},
            {"CounterClockwise", E::CounterClockwise},
        }};
        return values;
    }
};
}  // namespace Engine
