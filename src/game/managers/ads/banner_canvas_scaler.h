// BannerCanvasScaler: on a panel of a level scene, lifts the panel's bottom
// edge by the banner's height while a banner is up, so the banner covers none
// of it. A panel made while a banner is shown is lifted at once; panels that
// exist when a banner loads are lifted by AdsManager::ShowBanner. Lifting sets
// the offset rather than adding to it, so doing it twice changes nothing, and
// a banner that goes away leaves lifted panels where they are.
#pragma once

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Managers::Ads {

class BannerCanvasScaler : public Engine::SceneComponent {
public:
    void OnCreate() override;

    // Sets the bottom offset of the panel's rectangle to the banner's height;
    // the horizontal offset stays as it was.
    void ScaleCanvasForBanner();

private:
    // The banner's height in screen pixels, for the device's screen.
    static float AdHeight();
};

}  // namespace Resources::Scripts::Managers::Ads
