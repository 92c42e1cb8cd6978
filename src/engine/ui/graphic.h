// Graphic: the base of everything the canvas draws (Image, Text). It holds the
// colour and whether the element takes pointer hits. The drawing layer reads
// the public state; DrawColor() folds in the tint of a button and the alpha
// of the canvas groups above, so callers never combine them by hand.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_component.h"

namespace Engine {

class Graphic : public SceneComponent {
public:
    static void Bind(ClassBinder<Graphic>& b);

    Graphic() = default;

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // takes pointer hits (see raycaster.h)
    // Multiplied into color by a button or slider showing its state; scene
    // code keeps setting color freely.
    Color tint{1, 1, 1, 1};

    // color * tint, with the alpha of the enclosing canvas groups.
    Color DrawColor() const;
    void SetColor(Color c) { color = c; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    explicit Graphic(ComponentKind kind) : SceneComponent(kind) {}
};

}  // namespace Engine
