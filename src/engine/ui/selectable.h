// Selectable: the base of the controls the player operates (Button, Slider,
// InputField). It knows whether it may be used (its own interactable flag,
// its being enabled, and every canvas group above it), tints its target
// graphic for the normal, pressed and disabled states, and becomes the
// selected object when pressed. The tint follows changes, not frames: its own
// (SetInteractable, a press), its enabling, a move to another parent, and the
// canvas groups above it telling it theirs (CanvasGroup).
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Selectable : public SceneComponent,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    static void Bind(ClassBinder<Selectable>& b);

    bool interactable = true;  // changed at run time through SetInteractable, which tints
    Ref<Graphic> targetGraphic;  // empty: the object's own graphic
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { UpdateTint(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override {}

    void SetInteractable(bool on);
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    Graphic* TargetGraphic() const;
    // Applies the tint of the current state (after a change the tint cannot see).
    void UpdateTint();

protected:
    bool _pressed = false;
};

}  // namespace Engine
