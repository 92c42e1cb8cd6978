#include "game/managers/ads/banner_canvas_scaler.h"

#include "engine/ads/ad_types.h"
#include "engine/core/device.h"
#include "engine/scene/scene_object.h"
#include "game/managers/ads/ads_manager.h"

namespace Resources::Scripts::Managers::Ads {

void BannerCanvasScaler::OnCreate() {
    if (AdsManager::Instance && AdsManager::Instance->isBannerShown) ScaleCanvasForBanner();
}

void BannerCanvasScaler::ScaleCanvasForBanner() {
    Engine::RectLayout& rect = Object()->Rect();
    Engine::Vector2 offset = rect.OffsetMin();
    offset.y = AdHeight();
    rect.SetOffsetMin(offset);
}

// The same rule the ad network sizes its adaptive banner with, so the lifted
// panel ends exactly where the banner begins.
float BannerCanvasScaler::AdHeight() {
    return Engine::AdaptiveBannerHeight(Engine::Device::ScreenHeight(), Engine::Device::Dpi());
}

}  // namespace Resources::Scripts::Managers::Ads
