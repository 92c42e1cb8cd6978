/*
 * Fills the one global component registry by handing it to each folder's registration function in
 * turn, UI first and ads last; the caller passes in nothing.
 */
#include "engine/app/register_engine.h"

#include "engine/ads/register_ads.h"
#include "engine/audio/register_audio.h"
#include "engine/physics/register_physics.h"
#include "engine/render/register_render.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/register_ui.h"

namespace Engine {

void RegisterEngineComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    RegisterUiComponents(r);
    RegisterAudioComponents(r);
    RegisterPhysicsComponents(r);
    RegisterRenderComponents(r);
    RegisterAdsComponents(r);
}

}  // namespace Engine
