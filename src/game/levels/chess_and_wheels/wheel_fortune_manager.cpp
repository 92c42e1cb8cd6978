/*
 * Decides a spin's whole turn before the wheel moves, then plays it out in a routine that runs
 * once a frame. SpinWheelFortune draws the turn and starts RotateObject, which advances the angle,
 * lowers the speed in two steps and finally looks up the colour. The colour is stored before
 * rotationComplete fires, so listeners can already read it.
 */
#include "game/levels/chess_and_wheels/wheel_fortune_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"

namespace Resources::Scripts::Levels::Level85 {

void WheelFortuneManager::Bind(Engine::ClassBinder<WheelFortuneManager>& b) {
    b.Field("direction", &WheelFortuneManager::direction)
        .Field("currentlyPickedColor", &WheelFortuneManager::currentlyPickedColor)
        .Field("spinWheelButton", &WheelFortuneManager::spinWheelButton)
        .Field("rotationComplete", &WheelFortuneManager::rotationComplete)
        .Operation("SpinWheelFortune", &WheelFortuneManager::SpinWheelFortune);
}

void WheelFortuneManager::SpinWheelFortune() {
    StartRoutine(RotateObject(DrawTotalTurn(), StartSpeed));
    if (Engine::Button* button = spinWheelButton.Get()) button->Object()->SetActive(false);
    else Engine::Log::Error("WheelFortuneManager on " + Object()->Path() +
                            ": spinWheelButton names no button; the wheel spins but nothing hides the control");
}

std::string_view WheelFortuneManager::ColorForTurn(float totalRotation) {
    const float a = std::fmod(totalRotation, 360.0f) + 30.0f;
    constexpr std::pair<float, std::string_view> Rows[] = {
        {30.0f, "Red"}, {90.0f, "Blue"}, {150.0f, "Purple"}, {210.0f, "Yellow"}, {270.0f, "Green"}, {330.0f, "Orange"}};
    for (const auto& [value, name] : Rows) {
        // Exact float comparison works because the drawn turns are small whole multiples of 60,
        // which a float holds exactly. For k = 20 the turn is 1200, the remainder 120 and a is
        // 150, so the name is Purple.
        if (a == value) return name;
    }
    return {};
}

float WheelFortuneManager::DrawTotalTurn() {
    return static_cast<float>(DegreesPerTurnStep * Engine::Random::Range(MinTurnSteps, MaxTurnSteps));
}

Engine::Routine WheelFortuneManager::RotateObject(float totalRotationAmount, int rotationDegreesPerSecond) {
    _spinning = true;
    _plannedTurn = totalRotationAmount;
    _turned = 0;
    _speed = rotationDegreesPerSecond;
    // A quarter of the starting speed, taken once, so both drops are equally large: 360 gives 90,
    // and the speed runs 360, 270, 180.
    const int reduction = rotationDegreesPerSecond / 4;
    bool firstDrop = false;
    bool secondDrop = false;
    while (true) {
        if (_turned >= totalRotationAmount) {
            // The name comes from the planned turn, since _turned grows by uneven frame steps and
            // can end past the plan, where it would match no row.
            std::string_view name = ColorForTurn(totalRotationAmount);
            if (!name.empty()) currentlyPickedColor = std::string(name);
            _spinning = false;
            rotationComplete.Invoke();
            co_return;
        }
        // The second drop waits for two thirds and never shares a frame with the first.
        if (!firstDrop && _turned > totalRotationAmount / 3) {
            firstDrop = true;
            _speed -= reduction;
        } else if (firstDrop && !secondDrop && _turned > totalRotationAmount * 2 / 3) {
            secondDrop = true;
            _speed -= reduction;
        }
        float step = Engine::Time::DeltaTime() * static_cast<float>(_speed);
        _turned += step;
        Engine::Vector3 euler = Object()->LocalEulerAngles();
        // The enum's value is the sign, -1 or 1. Only the angle takes it; _turned grows for both
        // directions, so the comparisons with the plan need no sign.
        euler.z += step * static_cast<float>(static_cast<int>(direction));
        Object()->SetLocalEulerAngles(euler);
        co_await Engine::WaitForFrame();
    }
}

}  // namespace Resources::Scripts::Levels::Level85
