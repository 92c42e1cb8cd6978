// TurnDial: a picture or a dial that the player turns by dragging around its
// centre until it is right.
//
// The centre is the pivot of `turned` (the object that shows the turn; the
// dial's own object when empty), so a clock hand with its pivot at the face's
// centre turns about the face while the face takes the drag. While the
// pointer moves, `turned` follows the change of the pointer's angle around
// the centre at once, as many turns as the finger makes; a pointer nearer the
// centre than DeadRadius moves nothing, as its angle there is noise. On
// release the angle snaps to the nearest multiple of snapStep (0: it stays
// where it was let go).
//
// Judging: an angle is right when it lies within tolerance of one of
// targetAngles (degrees counter-clockwise, as the object's z rotation),
// compared modulo a whole turn unless countTurns, when the way round counts
// too (a quarter turn one way is not three quarters the other). With
// judgeOnRelease every release that changed the angle is judged; otherwise
// Check() does it, for a check button. Right invokes turnedRight once and
// the dial takes no more turns; wrong invokes turnedWrong. Input phase, main
// thread.
//
// Sound: stepSound (none by default) ticks when the angle reaches a multiple
// of snapStep other than the one it last ticked at, as it turns and when the
// release snaps it into place. Wobbling about one step ticks once, and ticks
// come MinTickGap apart at most, so a fine step turned fast is a ratchet and
// not a buzz.
#pragma once

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Turning {

class TurnDial : public Engine::SceneComponent,
                 public Engine::IPointerDownHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    static constexpr float DeadRadius = 24;  // canvas units
    static constexpr double MinTickGap = 0.06;  // seconds

    Engine::ObjectRef turned;
    float snapStep = 0;
    std::vector<float> targetAngles;
    float tolerance = 5;
    bool countTurns = false;
    bool judgeOnRelease = true;
    Engine::SceneEvent turnedRight;
    Engine::SceneEvent turnedWrong;
    Engine::AudioClipRef stepSound;

    static void Bind(Engine::ClassBinder<TurnDial>& b);

    void OnStart() override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // Judges the angle as it stands and invokes one of the two events.
    void Check();

    // ---- state, for tests and the scene
    float Angle() const { return _angle; }  // unwrapped: two turns are 720
    bool IsRight() const;
    bool Solved() const { return _solved; }

private:
    Engine::SceneObject* Turned() const;
    void Follow(Engine::Vector2 pointer);
    void Show();
    void TickIfStepped();

    float _angle = 0;
    float _grabAngle = 0;        // the angle when the press began
    float _lastPointerAngle = 0;
    bool _tracking = false;      // a pointer angle is known for this press
    bool _solved = false;
    long _tickStep = 0;          // the multiple of snapStep last ticked at
    double _lastTick = -1;       // unscaled seconds
};

}  // namespace Resources::Scripts::Levels::Turning
