#include "engine/register_engine.h"
#include "engine/render/drag_mover.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<DragMover>("DragMover");
}

}  // namespace Engine
