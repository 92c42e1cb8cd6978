// Mask: the object's rectangle clips its descendants, for drawing and for
// pointer hits alike (a scroll view's viewport). The object's own graphic is
// drawn unless showMaskGraphic is off.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_component.h"

namespace Engine {

class SceneObject;

class Mask : public SceneComponent {
public:
    static void Bind(ClassBinder<Mask>& b);

    Mask() : SceneComponent(ComponentKind::Mask) {}

    bool showMaskGraphic = true;

    // The world rectangle the object is clipped to: the intersection of the
    // rectangles of the active masks above it (not its own). False when no
    // mask clips it. An empty intersection gives min > max on some axis.
    static bool ClipRect(const SceneObject& object, Vector2& min, Vector2& max);
    static bool IsMask(const SceneObject& object);
};

}  // namespace Engine
