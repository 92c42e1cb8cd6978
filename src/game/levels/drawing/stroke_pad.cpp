/*
 * Turns pointer events into a stroke in pad units, lays ink dots along it and passes it to the
 * rules for a verdict. A press clears the old stroke and sets _drawing; Add then extends the
 * points, the length, the ink and the pen sound together, and Finish ends the stroke on release.
 * _solved, set by an accepted stroke, shuts out later presses and checks. Clear resets the points,
 * both lengths and the dot count as one, since InkUpTo relies on their agreeing.
 */
#include "game/levels/drawing/stroke_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "game/levels/drawing/stroke_rule.h"

namespace Resources::Scripts::Levels::Drawing {

void StrokePad::Bind(Engine::ClassBinder<StrokePad>& b) {
    b.Field("rules", &StrokePad::rules)
        .Field("inkDot", &StrokePad::inkDot)
        .Field("ink", &StrokePad::ink)
        .Field("dotSpacing", &StrokePad::dotSpacing)
        .Field("minLength", &StrokePad::minLength)
        .Field("judgeOnRelease", &StrokePad::judgeOnRelease)
        .Field("strokeRight", &StrokePad::strokeRight)
        .Field("strokeWrong", &StrokePad::strokeWrong)
        .Field("penSound", &StrokePad::penSound)
        .Operation("Check", &StrokePad::Check)
        .Operation("Clear", &StrokePad::Clear);
}

void StrokePad::OnStart() {
    // These faults are logged and the pad carries on.
    if (rules.empty()) Engine::Log::Error("StrokePad on " + Object()->Path() + " has no rules: no stroke can be right; list its StrokeRules");
    if (!Object()->HasRect()) Engine::Log::Error("StrokePad on " + Object()->Path() + " has no rectangle to draw on: give the object a rect");
    // Closer dots than a unit would cost thousands of objects for one line.
    dotSpacing = std::max(dotSpacing, 1.0f);
}

Engine::Vector2 StrokePad::ToPad(Engine::Vector2 canvasPoint) const {
    const Engine::SceneObject* o = Object();
    const Engine::Vector2 fromPivot = o->LocalToWorld().Inverse().Apply(canvasPoint);
    // The inverse transform gives a point measured from the pivot; this shifts it to the centre.
    // With a size of 200 by 100 and pivot (0,0), the local corner (200,100) becomes (100,50).
    return fromPivot + o->RectSize() * (o->Rect().pivot - Engine::Vector2{0.5f, 0.5f});
}

void StrokePad::OnPointerDown(Engine::PointerEventData& data) {
    // Returning before Clear leaves the accepted drawing on the pad.
    if (_solved) return;
    Clear();
    _drawing = true;
    Add(data.position);
}

void StrokePad::OnBeginDrag(Engine::PointerEventData& data) { Add(data.position); }
void StrokePad::OnDrag(Engine::PointerEventData& data) { Add(data.position); }

void StrokePad::OnEndDrag(Engine::PointerEventData& data) {
    Add(data.position);
    Finish();
}

// A press that never became a drag ends here (the end-drag never comes).
void StrokePad::OnPointerUp(Engine::PointerEventData&) { Finish(); }

void StrokePad::Add(Engine::Vector2 canvasPoint) {
    if (!_drawing || _solved || static_cast<int>(_stroke.size()) >= MaxPoints) return;
    const Engine::Vector2 p = ToPad(canvasPoint);
    if (!_stroke.empty()) {
        // A repeated position adds nothing and skips PenMoved, so a still finger does not put off
        // the pen's rest.
        if (p == _stroke.back()) return;
        _strokeLength += (p - _stroke.back()).Length();
    } else {
        // The first point gets its own dot at length 0; InkUpTo places the later ones by distance.
        PlaceDot(p);
    }
    _stroke.push_back(p);
    InkUpTo(p);
    if (_stroke.size() >= 2) PenMoved();
}

double StrokePad::Now() const { return Object()->Scene() ? Object()->Scene()->GetRuntime().Clock().unscaledTime : 0; }

void StrokePad::PenMoved() {
    if (!penSound) return;
    if (!_pen) {
        _pen = Object()->AddComponent<Engine::AudioSource>();
        _pen->clip = penSound;
        _pen->loop = true;
    }
    _lastInk = Now();
    // UnPause resumes a pen that OnFrame put to rest; Play is for a source that is still not
    // playing after that, such as a new one or one stopped by PenUp.
    _pen->UnPause();
    if (!_pen->IsPlaying()) _pen->Play();
}

// A finger held still lays no ink, so the pen falls quiet until it moves.
void StrokePad::OnFrame() {
    if (_pen && _pen->IsPlaying() && Now() - _lastInk >= PenRestSeconds) _pen->Pause();
}

void StrokePad::PenUp() {
    if (_pen) _pen->Stop();
}

// Silences the loop even when the pad is disabled in mid-stroke, before a release.
void StrokePad::OnDisable() { PenUp(); }

// Expects p to be in _stroke and its segment in _strokeLength already. The distance left after the
// last dot carries over: with spacing 8, a first segment of 20 gets dots at 8 and 16, and a next
// one of 10 gets its dot at 24, which is 0.4 of the way along it.
void StrokePad::InkUpTo(Engine::Vector2 p) {
    if (_stroke.size() < 2) return;
    const Engine::Vector2 a = _stroke[_stroke.size() - 2];
    const float segment = (p - a).Length();
    const float start = _strokeLength - segment;
    while (_inkedLength + dotSpacing <= _strokeLength && _dotsShown < MaxDots) {
        _inkedLength += dotSpacing;
        PlaceDot(Engine::Lerp(a, p, (_inkedLength - start) / segment));
    }
}

void StrokePad::PlaceDot(Engine::Vector2 p) {
    Engine::SceneObject* original = inkDot.Get();
    if (!original || _dotsShown >= MaxDots) return;
    Engine::SceneObject* parent = ink.Get() ? ink.Get() : Object();
    Engine::SceneObject* dot = nullptr;
    // _dotsShown is also the next slot to fill. A dot from an earlier stroke is reused, and a slot
    // whose object is gone gets a new copy in the same place.
    if (_dotsShown < static_cast<int>(_dots.size())) dot = _dots[_dotsShown].Get();
    if (!dot) {
        dot = Object()->Scene()->Instantiate(*original, parent);
        if (!dot) return;
        if (_dotsShown < static_cast<int>(_dots.size())) {
            _dots[_dotsShown] = Engine::ObjectRef(dot->shared_from_this());
        } else {
            _dots.push_back(Engine::ObjectRef(dot->shared_from_this()));
        }
    }
    // The ink parent shares the pad's centre: its rectangle fills the pad.
    Engine::RectLayout& rect = dot->Rect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = p;
    dot->SetActive(true);
    ++_dotsShown;
}

void StrokePad::Finish() {
    // A drag can bring both an end-drag and a pointer-up; whichever comes first finishes the
    // stroke and the other does nothing, so there is one verdict.
    if (!_drawing) return;
    _drawing = false;
    PenUp();
    // Check may have accepted the stroke while the finger was still down.
    if (_solved) return;
    if (_strokeLength < minLength) {
        Clear();
        return;
    }
    if (judgeOnRelease) Check();
}

void StrokePad::Check() {
    if (_solved) return;
    const bool right = std::any_of(rules.begin(), rules.end(), [&](const Engine::Ref<StrokeRule>& rule) {
        return rule.Get() && rule->Accepts(_stroke);
    });
    if (right) {
        // Set before the event, so that a listener calling Check again gets no second verdict.
        _solved = true;
        strokeRight.Invoke();
    } else {
        strokeWrong.Invoke();
    }
}

// Dots are switched off and kept for PlaceDot to reuse. _drawing and _solved stay as they are:
// after a Clear in mid-press, the next new position begins a fresh stroke.
void StrokePad::Clear() {
    for (int i = 0; i < _dotsShown && i < static_cast<int>(_dots.size()); ++i) {
        if (Engine::SceneObject* dot = _dots[i].Get()) dot->SetActive(false);
    }
    _dotsShown = 0;
    _stroke.clear();
    _strokeLength = 0;
    _inkedLength = 0;
}

}  // namespace Resources::Scripts::Levels::Drawing
