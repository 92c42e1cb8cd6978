#include "engine/ads/ad_types.h"

#include "engine/core/device.h"

namespace Engine {

float AdaptiveBannerHeight(int screenHeightPixels, float dpi) {
    float density = dpi / 160.0f;
    float screenUnits = static_cast<float>(screenHeightPixels) / density;
    // Both comparisons are strict: exactly 720 units still gets the middle size.
    float bannerUnits = screenUnits > 720.0f ? 90.0f : screenUnits > 400.0f ? 50.0f : 32.0f;
    return bannerUnits * density;
}

AdSize AdSize::AnchoredAdaptive(ScreenOrientation /*orientation*/, int width) {
    // Portrait only: the game never turns, so the orientation does not change the height.
    return AdSize{width, AdaptiveBannerHeight(Device::ScreenHeight(), Device::Dpi())};
}

}  // namespace Engine
