#include "engine/ads/register_ads.h"

#include "engine/ads/test_ad_overlay.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterAdsComponents(ComponentRegistry& registry) { registry.Register<TestAdOverlay>("TestAdOverlay"); }

}  // namespace Engine
