// The component types of this folder, for the engine's one registration list
// (engine/app/register_engine.h).
#pragma once

namespace Engine {

class ComponentRegistry;

// Registers every component type of this folder, a base type before the types
// built on it.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
