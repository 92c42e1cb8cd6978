/*
 * Fills the one global component registry by running each folder's registration in turn, UI first
 * and ads last.
 */
#include "engine/register_engine.h"

#include "engine/scene/component_registry.h"

namespace Engine {

void RegisterEngineComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    RegisterUiComponents(r);
    RegisterInputComponents(r);
    RegisterAudioComponents(r);
    RegisterPhysicsComponents(r);
    RegisterRenderComponents(r);
    RegisterAdsComponents(r);
}

}  // namespace Engine
