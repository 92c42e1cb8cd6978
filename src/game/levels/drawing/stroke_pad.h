// StrokePad: a surface the player draws on with the pointer. The stroke is
// inked as it goes and judged by geometry when the finger lifts.
//
// A press on the pad starts a stroke (the previous one is wiped); every
// pointer position while it is down adds a point, in the pad's units from the
// centre of its rectangle. The ink is copies of inkDot (an inactive template
// object) placed under `ink` (the pad itself when empty) every dotSpacing
// units along the stroke, MaxDots at most; a pad without inkDot draws
// nothing and still judges. A stroke shorter than minLength is a tap or a
// slip and is wiped without a verdict.
//
// On release, with judgeOnRelease (else on Check(), for a check button), the
// stroke is right when one of `rules` accepts it: strokeRight, once, and the
// pad takes no more strokes; otherwise strokeWrong. Clear() wipes the ink.
// Input phase, main thread.
//
// Sound: penSound (none by default) loops on an AudioSource the pad adds to
// its object, in the "SoundFX" group, while ink is laid down; it rests when
// the finger has stood still for PenRestSeconds and stops when it lifts.
#pragma once

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"
#include "game/levels/drawing/stroke_geometry.h"

namespace Engine {
class AudioSource;
}

namespace Resources::Scripts::Levels::Drawing {

class StrokeRule;

class StrokePad : public Engine::SceneComponent,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
public:
    static constexpr int MaxDots = 600;
    static constexpr int MaxPoints = 4000;
    static constexpr double PenRestSeconds = 0.1;

    std::vector<Engine::Ref<StrokeRule>> rules;
    Engine::ObjectRef inkDot;
    Engine::ObjectRef ink;
    float dotSpacing = 8;
    float minLength = 40;
    bool judgeOnRelease = true;
    Engine::SceneEvent strokeRight;
    Engine::SceneEvent strokeWrong;
    Engine::AudioClipRef penSound;

    static void Bind(Engine::ClassBinder<StrokePad>& b);

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // Judges the last stroke and invokes one of the two events; no stroke is wrong.
    void Check();
    void Clear();

    // ---- state, for tests
    const Polyline& Stroke() const { return _stroke; }
    int InkDots() const { return _dotsShown; }
    bool Solved() const { return _solved; }
    // The pen's source, made at the first stroke with a penSound.
    Engine::AudioSource* Pen() const { return _pen; }

private:
    Engine::Vector2 ToPad(Engine::Vector2 canvasPoint) const;
    void Add(Engine::Vector2 canvasPoint);
    void InkUpTo(Engine::Vector2 p);
    void PlaceDot(Engine::Vector2 p);
    void Finish();
    double Now() const;
    void PenMoved();
    void PenUp();

    Polyline _stroke;
    bool _drawing = false;
    float _inkedLength = 0;       // along the stroke, up to the last dot
    float _strokeLength = 0;
    std::vector<Engine::ObjectRef> _dots;  // made once, reused by later strokes
    int _dotsShown = 0;
    bool _solved = false;
    Engine::AudioSource* _pen = nullptr;  // a component of this object
    double _lastInk = 0;                  // unscaled seconds
};

}  // namespace Resources::Scripts::Levels::Drawing
