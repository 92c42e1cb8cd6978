// Registers every engine component type, so that scene files can name them.
// Each folder lists its own types in its register_<folder>.cpp.
#pragma once

namespace Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);
void RegisterInputComponents(ComponentRegistry& registry);
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterAdsComponents(ComponentRegistry& registry);

// All of the above, in dependency order. Safe to call more than once.
void RegisterEngineComponents();

}  // namespace Engine
