/*
 * Scrolls a content object vertically behind a view by changing the y of its anchoredPosition.
 * Dragging, the wheel and SetVerticalNormalizedPosition place the content directly, while OnFrame
 * moves it on afterwards by inertia or by the pull back to an edge. They share _velocity, which
 * OnFrame measures during a drag and uses up after it. Limits come from Offset, which compares
 * world rectangles and returns a correction in content units, with WorldPerUnit converting between
 * the two.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

// How far an overscroll shows: approaches the view height, never reaches it.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // With a view of 200, an overstretch of 100 shows as about 43 and one of 1000 as about 147.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped spring towards target (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that reaches or passes the target lands on it and stops, so the spring cannot swing
    // back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::Bind(ClassBinder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Operation("StopMovement", &ScrollRect::StopMovement);
}

void ScrollRect::OnFrame() {
    SceneObject* c = content.Get();
    float dt = Time::UnscaledDeltaTime();
    // A frame with no elapsed time is skipped because the speed measurement below divides by dt.
    if (!c || !c->HasRect() || dt <= 0) return;
    // Read through a const object: a read is no change to what is drawn.
    float y = std::as_const(*c).Rect().anchoredPosition.y;
    float offset = Offset(0);
    if (!_dragging && (offset != 0 || _velocity != 0)) {
        float pos = y;
        // Beyond an edge the spring replaces inertia; y + offset is where the content meets that
        // edge.
        if (movementType == ScrollMovement::Elastic && offset != 0) {
            pos = SmoothDamp(y, y + offset, _velocity, elasticity, dt);
            if (std::fabs(_velocity) < 1) _velocity = 0;
        } else if (inertia) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.25, half a second turns 400 into 200.
            _velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(_velocity) < 1) _velocity = 0;
            pos += _velocity * dt;
        } else {
            _velocity = 0;
        }
        if (movementType == ScrollMovement::Clamped) {
            // Asks about the position after this step, so the content stops exactly at the edge.
            float clamp = Offset(pos - y);
            if (clamp != 0) _velocity = 0;
            pos += clamp;
        }
        SetContentY(pos);
    }
    float now = std::as_const(*c).Rect().anchoredPosition.y;
    if (_dragging && inertia && _hasPrev) {
        float measured = (now - _prevY) / dt;
        // The blend evens out jerky drags: at dt 0.02 the weight is 0.2, so from 0 a measured 500
        // gives 100. The cap at 1 prevents overshoot in frames longer than 0.1 s.
        _velocity = Lerp(_velocity, measured, std::min(dt * 10, 1.0f));
    }
    _prevY = now;
    _hasPrev = true;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = 0;
    // Otherwise the first measurement after enabling could take an old _prevY and read the
    // difference as speed.
    _hasPrev = false;
}

// A press stops moving content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = 0; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    SceneObject* c = content.Get();
    if (!c || !c->HasRect()) return;
    // From where the drag begins, so the content does not jump by the threshold.
    _pointerStartY = data.position.y;
    _contentStartY = c->Rect().anchoredPosition.y;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    SceneObject* c = content.Get();
    // _dragging is still false if OnBeginDrag found no usable content, and false again after
    // OnDisable, so later drag events do nothing.
    if (!_dragging || !c || !c->HasRect()) return;
    float k = WorldPerUnit();
    // Computed from the start of the drag rather than from the current position, so the
    // rubber-band shift does not add up. At a scale of 1.5, 30 units of pointer travel move the
    // content 20.
    float pos = _contentStartY + (data.position.y - _pointerStartY) / k;
    float offset = Offset(pos - c->Rect().anchoredPosition.y);
    if (movementType == ScrollMovement::Elastic) {
        // Goes to the edge, then back out by the damped amount: 100 past it with a view of 200,
        // offset is -100 and RubberDelta about -43, leaving 43.
        if (offset != 0) pos += offset - RubberDelta(offset, ViewHeightUnits());
    } else if (movementType == ScrollMovement::Clamped) {
        pos += offset;
    }
    SetContentY(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    SceneObject* c = content.Get();
    if (_dragging || !c || !c->HasRect()) return;
    // Turned away from the player, the wheel shows what lies above: the content goes down.
    const float y = c->Rect().anchoredPosition.y;
    float pos = y - data.scrollDelta.y * scrollSensitivity;
    // A wheel has no finger to let go: it stops at the ends instead of stretching past them.
    if (movementType != ScrollMovement::Unrestricted) pos += Offset(pos - y);
    _velocity = 0;
    SetContentY(pos);
}

float ScrollRect::VerticalNormalizedPosition() const {
    SceneObject* c = content.Get();
    SceneObject* v = View();
    if (!c || !v) return 0;
    Vector2 cMin, cMax, vMin, vMax;
    c->WorldRect(cMin, cMax);
    v->WorldRect(vMin, vMax);
    float hidden = (cMax.y - cMin.y) - (vMax.y - vMin.y);
    // Content that fits leaves no range to divide by, so the answer is one end or the other.
    if (hidden <= 0) return vMin.y > cMin.y ? 1.0f : 0.0f;
    return (vMin.y - cMin.y) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SceneObject* c = content.Get();
    SceneObject* v = View();
    if (!c || !v || !c->HasRect()) return;
    Vector2 cMin, cMax, vMin, vMax;
    c->WorldRect(cMin, cMax);
    v->WorldRect(vMin, vMax);
    float hidden = std::max(0.0f, (cMax.y - cMin.y) - (vMax.y - vMin.y));
    // Reverses VerticalNormalizedPosition: with 300 hidden, t 0.25 puts the content's bottom 75
    // below the view's.
    float wantMin = vMin.y - std::clamp(t, 0.0f, 1.0f) * hidden;
    SetContentY(c->Rect().anchoredPosition.y + (wantMin - cMin.y) / WorldPerUnit());
    _velocity = 0;
}

SceneObject* ScrollRect::View() const {
    // Without a viewport the component's own object serves as the view.
    if (SceneObject* v = viewport.Get()) return v;
    return Object();
}

float ScrollRect::WorldPerUnit() const {
    SceneObject* c = content.Get();
    SceneObject* parent = c ? c->Parent() : nullptr;
    float k = parent ? parent->LossyScale().y : 1.0f;
    // Callers divide by this, so a scale near zero is replaced by 1.
    return std::fabs(k) < 1e-6f ? 1.0f : k;
}

float ScrollRect::ViewHeightUnits() const {
    SceneObject* v = View();
    if (!v) return 0;
    Vector2 mn, mx;
    v->WorldRect(mn, mx);
    return (mx.y - mn.y) / WorldPerUnit();
}

float ScrollRect::Offset(float delta) const {
    SceneObject* c = content.Get();
    SceneObject* v = View();
    if (!c || !v || movementType == ScrollMovement::Unrestricted) return 0;
    Vector2 cMin, cMax, vMin, vMax;
    c->WorldRect(cMin, cMax);
    v->WorldRect(vMin, vMax);
    float k = WorldPerUnit();
    float top = cMax.y + delta * k, bottom = cMin.y + delta * k;
    float correction = 0;
    // With the view from 0 to 200 and taller content from -250 to 150, the top falls 50 short and
    // the correction is 50.
    if (cMax.y - cMin.y <= vMax.y - vMin.y) correction = vMax.y - top;  // short content stays at the top
    else if (top < vMax.y) correction = vMax.y - top;
    else if (bottom > vMin.y) correction = vMin.y - bottom;
    // Sub-unit residue would keep the spring running for ever.
    if (std::fabs(correction) < 1e-3f) return 0;
    return correction / k;
}

void ScrollRect::SetContentY(float y) {
    if (SceneObject* c = content.Get(); c && c->HasRect()) c->Rect().anchoredPosition.y = y;
}

}  // namespace Engine
