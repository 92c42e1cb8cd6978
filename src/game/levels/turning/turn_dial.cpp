/*
 * Turns an object by adding up small changes of the pointer's angle around its pivot, then snaps,
 * sounds and judges the result. Pointer events feed Follow, which updates _angle; Show writes that
 * angle to the object and TickIfStepped compares it with the last step sounded. _angle is the
 * master value and is read from the object once, in OnStart, so a rotation set elsewhere later is
 * overwritten by the next Show. Once _solved is set, neither dragging nor Check has an effect.
 */
#include "game/levels/turning/turn_dial.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Levels::Turning {
namespace {

constexpr float RadToDeg = 180.0f / 3.14159265f;

// The same angle within (-180, 180].
float Wrapped(float degrees) {
    // fmod keeps the sign and stays under a full turn, so one correction is enough: 350 becomes
    // -10, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace

void TurnDial::Bind(Engine::ClassBinder<TurnDial>& b) {
    b.Field("turned", &TurnDial::turned)
        .Field("snapStep", &TurnDial::snapStep)
        .Field("targetAngles", &TurnDial::targetAngles)
        .Field("tolerance", &TurnDial::tolerance)
        .Field("countTurns", &TurnDial::countTurns)
        .Field("judgeOnRelease", &TurnDial::judgeOnRelease)
        .Field("turnedRight", &TurnDial::turnedRight)
        .Field("turnedWrong", &TurnDial::turnedWrong)
        .Field("stepSound", &TurnDial::stepSound)
        .Operation("Check", &TurnDial::Check);
}

void TurnDial::OnStart() {
    if (targetAngles.empty()) {
        Engine::Log::Error("TurnDial on " + Object()->Path() + " has no targetAngles: add the angles that count as right");
    }
    if (snapStep < 0) snapStep = 0;
    _angle = Turned()->LocalEulerAngles().z;
    // Starts at the step nearest the opening angle, so that the dial doesn't tick for a step it
    // already stands on: 90 with a step of 30 gives 3.
    if (snapStep > 0) _tickStep = std::lround(_angle / snapStep);
}

Engine::SceneObject* TurnDial::Turned() const {
    Engine::SceneObject* t = turned.Get();
    return t ? t : Object();
}

void TurnDial::OnPointerDown(Engine::PointerEventData& data) {
    _grabAngle = _angle;
    // Makes the first Follow of a press record the pointer's angle without turning, so the object
    // doesn't jump to the finger.
    _tracking = false;
    Follow(data.position);
}

void TurnDial::OnBeginDrag(Engine::PointerEventData& data) { Follow(data.position); }

void TurnDial::OnDrag(Engine::PointerEventData& data) { Follow(data.position); }

void TurnDial::Follow(Engine::Vector2 pointer) {
    if (_solved) return;
    const Engine::Vector2 r = pointer - Turned()->Position().XY();
    // Leaves _lastPointerAngle as it was, so a pointer that crosses the centre resumes from its
    // last angle outside the circle.
    if (r.Length() < DeadRadius) return;
    const float pointerAngle = std::atan2(r.y, r.x) * RadToDeg;
    if (_tracking) {
        // atan2 jumps at half a turn: going from 179 to -179 gives -358, which Wrapped turns into
        // the real change of 2.
        _angle += Wrapped(pointerAngle - _lastPointerAngle);
        Show();
        TickIfStepped();
    }
    _lastPointerAngle = pointerAngle;
    _tracking = true;
}

void TurnDial::OnEndDrag(Engine::PointerEventData& data) {
    if (_solved) return;
    Follow(data.position);
    _tracking = false;
    // With a step of 30, an angle of 50 is 1.67 steps, rounds to 2 and lands on 60.
    if (snapStep > 0) _angle = std::round(_angle / snapStep) * snapStep;
    Show();
    TickIfStepped();
    // A touch that did not turn it is no answer.
    if (judgeOnRelease && std::abs(_angle - _grabAngle) > 0.5f) Check();
}

bool TurnDial::IsRight() const {
    for (float target : targetAngles) {
        // At angle 270 with target -90 the difference is 360: wrapped it is 0 and right, with
        // countTurns it stays 360 and is wrong.
        const float off = countTurns ? _angle - target : Wrapped(_angle - target);
        // The small extra absorbs float rounding, so a tolerance of 0 can still match a snapped
        // angle.
        if (std::abs(off) <= tolerance + 1e-3f) return true;
    }
    return false;
}

void TurnDial::Check() {
    if (_solved) return;
    if (IsRight()) {
        // Set before the event, so a handler that calls Check again returns at once and
        // turnedRight isn't invoked twice.
        _solved = true;
        turnedRight.Invoke();
    } else {
        turnedWrong.Invoke();
    }
}

void TurnDial::TickIfStepped() {
    if (snapStep <= 0) return;
    // Only a multiple beyond the last one ticked counts, so a finger resting on
    // a step does not tick at every twitch across it.
    const float steps = _angle / snapStep;
    // From step 3 of 30 degrees, 119 changes nothing, 125 reaches 4, and turning back has to get
    // down to 60 to reach 2.
    long reached = _tickStep;
    if (steps >= static_cast<float>(_tickStep + 1)) reached = static_cast<long>(std::floor(steps));
    if (steps <= static_cast<float>(_tickStep - 1)) reached = static_cast<long>(std::ceil(steps));
    if (reached == _tickStep) return;
    // Stored before the time test, so a step passed too soon after a tick is dropped and not
    // sounded late.
    _tickStep = reached;
    Engine::SceneManager* scene = Object()->Scene();
    const double now = scene ? scene->GetRuntime().Clock().unscaledTime : 0;
    if (_lastTick >= 0 && now - _lastTick < MinTickGap) return;
    _lastTick = now;
    if (Managers::AudioManager::Instance && stepSound) Managers::AudioManager::Instance->PlayAudioClip(stepSound);
}

void TurnDial::Show() {
    Engine::SceneObject* t = Turned();
    Engine::Vector3 e = t->LocalEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, _angle});
}

}  // namespace Resources::Scripts::Levels::Turning
