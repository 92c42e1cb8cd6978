// SpriteRenderer: draws a sprite centred on an object that has no layout
// rectangle (a wheel, a playing piece in the world). The drawn size is `size`
// in canvas units, or the sprite's natural pixel size when size is zero; the
// object's rotation and scale apply. Objects with a rectangle use Image.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_component.h"

namespace Engine {

class SpriteRenderer : public SceneComponent {
public:
    static void Bind(ClassBinder<SpriteRenderer>& b);

    SpriteRenderer() : SceneComponent(ComponentKind::SpriteRenderer) {}

    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    Vector2 size{0, 0};

    // The drawn size in canvas units, before the object's scale.
    Vector2 DrawSize() const;
    void SetSprite(SpriteRef s) { sprite = std::move(s); }
    void SetColor(Color c) { color = c; }
};

}  // namespace Engine
