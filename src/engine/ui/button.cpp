/*
 * Carries a press through its three pointer events: down shrinks the object, up restores it, and a
 * click invokes the handlers while the button is interactable. The saved rest scale links down and
 * up, and disabling the button mid-press goes through the same restore.
 */
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void Button::Bind(ClassBinder<Button>& b) {
    b.Field("onClick", &Button::onClick).Field("pressScale", &Button::pressScale).Operation("Click", &Button::Click);
}

void Button::OnDisable() {
    RestoreScale();
    Selectable::OnDisable();
}

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Skipping when already scaled keeps a second press from saving the shrunk size as the rest
    // scale.
    if (!_pressed || _scaled || pressScale == 1) return;
    _restScale = Object()->LocalScale();
    Object()->SetLocalScale(_restScale * pressScale);
    _scaled = true;
}

void Button::OnPointerUp(PointerEventData& data) {
    // Before the click: a click handler that animates the scale starts from rest.
    RestoreScale();
    Selectable::OnPointerUp(data);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::RestoreScale() {
    if (!_scaled) return;
    _scaled = false;
    if (Object()) Object()->SetLocalScale(_restScale);
}

}  // namespace Engine
