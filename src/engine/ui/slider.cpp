/*
 * Converts between a pointer position, a value in a range and the anchors that display it. Pointer
 * input becomes a fraction of the rectangle's width, then a value, and passes through Set, the one
 * place that limits, stores, redraws and notifies after start-up.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace Engine {

void Slider::Bind(ClassBinder<Slider>& b) {
    b.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

void Slider::OnEnable() {
    // A value from scene data outside the range is pulled in silently.
    value = Clamp(value);
    // Called directly because Set returns early on an unchanged value, which would leave the
    // anchors as the scene had them.
    UpdateVisuals();
    Selectable::OnEnable();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Checked again because the base handler returns nothing to tell whether it refused the press.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero; it shows as 0 instead.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

float Slider::Clamp(float v) const {
    // Ordered first because std::clamp needs low <= high, and minValue may be the larger for a
    // reversed slider.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared after limiting, so dragging on past an end does not fire the event again.
    if (v == value) return;
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetFromPointer(Vector2 canvasPoint) {
    SceneObject* o = Object();
    if (!o || !o->HasRect()) return;
    Affine2D toLocal = o->LocalToWorld().Inverse();
    Vector2 local = toLocal.Apply(canvasPoint);
    Vector2 size = o->RectSize();
    if (size.x <= 0) return;
    // Local x is measured from the pivot. With width 200 and pivot 0.5 the left edge is -100, so
    // local x 50 gives (50 + 100) / 200 = 0.75.
    float left = -size.x * o->Rect().pivot.x;
    SetNormalizedValue((local.x - left) / size.x);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (SceneObject* fill = fillRect.Get(); fill && fill->HasRect()) {
        fill->Rect().anchorMin.x = 0;
        fill->Rect().anchorMax.x = t;
    }
    if (SceneObject* handle = handleRect.Get(); handle && handle->HasRect()) {
        handle->Rect().anchorMin.x = t;
        handle->Rect().anchorMax.x = t;
    }
}

}  // namespace Engine
