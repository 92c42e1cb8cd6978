// CanvasGroup: fades, disables or makes pointer-transparent a whole subtree.
// Its alpha multiplies into every graphic below it; interactable off disables
// the buttons, sliders and fields below it; blocksRaycasts off lets the
// pointer pass through the subtree's elements to what lies under them.
// The controls below are re-tinted when interactable changes: at once through
// SetInteractable, in the frame calls when the field was written directly,
// and when a group that disallows interaction is enabled or disabled.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_component.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public SceneComponent {
public:
    static void Bind(ClassBinder<CanvasGroup>& b);

    CanvasGroup() : SceneComponent(ComponentKind::CanvasGroup) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on);
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // Products and conjunctions over the active, enabled groups on the object
    // and its ancestors.
    static float GroupAlpha(const SceneObject& object);
    static bool GroupsAllowInteraction(const SceneObject& object);

    // A group that allows interaction changes no tint by coming or going.
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void TintBelow();
    bool _tinted = true;  // the interactable the controls below were last tinted for
};

}  // namespace Engine
