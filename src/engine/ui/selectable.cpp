/*
 * Keeps a control's pressed flag and colours its graphic to match. State changes end in
 * UpdateTint, which works the colour out afresh from the flags and the canvas groups.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace Engine {

void Selectable::Bind(ClassBinder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    // Drops a press in progress, so the control does not come back looking pressed.
    _pressed = false;
    UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    // Reached only by a usable control; with no current event system the press still counts.
    if (EventSystem* events = EventSystem::Current()) events->Select(Object());
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    UpdateTint();
}

void Selectable::SetInteractable(bool on) {
    interactable = on;
    if (!on) _pressed = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(*Object());
}

Graphic* Selectable::TargetGraphic() const {
    // The explicit reference wins over the object's own graphic. Null is possible, and UpdateTint
    // then does nothing.
    if (Graphic* g = targetGraphic.Get()) return g;
    return Object() ? Object()->GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateTint() {
    Graphic* g = TargetGraphic();
    if (!g || !Object()) return;
    // Disabled outranks pressed. The component's own enabled state is not consulted here, unlike
    // in IsInteractable.
    if (!interactable || !CanvasGroup::GroupsAllowInteraction(*Object())) g->tint = disabledColor;
    else if (_pressed) g->tint = pressedColor;
    else g->tint = normalColor;
}

}  // namespace Engine
