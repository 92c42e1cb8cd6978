/*
 * Binds the fields scene data may set and chooses the drawn size.
 */
#include "engine/render/sprite_renderer.h"

namespace Engine {

void SpriteRenderer::Bind(ClassBinder<SpriteRenderer>& b) {
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color);
    b.Field("size", &SpriteRenderer::size);
}

Vector2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive: 50 x 0 falls back to the sprite's size.
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite) return {0, 0};
    return {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
}

}  // namespace Engine
