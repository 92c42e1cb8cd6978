#include "engine/render/register_render.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace Engine
