// Button: invokes onClick when the player presses and releases on it while it
// is interactable. While held it shrinks a little (pressScale) and its target
// graphic shows the pressed tint.
#pragma once

#include "engine/scene/scene_event.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Bind(ClassBinder<Button>& b);

    SceneEvent onClick;
    float pressScale = 0.95f;  // local scale factor while held; 1 turns the feedback off

    void OnDisable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    // What a release over the button does: for play scripts and key handling.
    void Click();

private:
    void RestoreScale();
    Vector3 _restScale{1, 1, 1};
    bool _scaled = false;
};

}  // namespace Engine
