#include "engine/register_engine.h"

#include "engine/scene/component_registry.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterRenderComponents([[maybe_unused]] ComponentRegistry& registry) {}

}  // namespace Engine
