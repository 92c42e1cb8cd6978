/*
 * Chooses a whole-number window scale, taking a forced value first, then gdkScale, then the
 * display's dpi, and maps window points to canvas units.
 */
#include "engine/app/window_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

int DisplayScale(int forced, const char* gdkScale, float ddpi) {
    if (forced > 0) return forced;
    if (gdkScale != nullptr && *gdkScale != '\0') {
        char* end = nullptr;
        long value = std::strtol(gdkScale, &end, 10);
        // Trailing text or a value outside 1 to 4, such as "2x", falls through to the dpi.
        if (*end == '\0' && value >= 1 && value <= 4) return static_cast<int>(value);
    }
    // 120 dpi is still 1: a little more than 96 makes no room for twice the size.
    if (ddpi > 0) return std::max(1, static_cast<int>(std::floor(ddpi / 96.0f + 0.25f)));
    return 1;
}

Vector2 WindowToCanvas(const CanvasView& view, Vector2 point, int windowWidth, int windowHeight) {
    // A 540-wide window with 1080 output pixels gives 2.
    float sx = static_cast<float>(view.OutputWidth()) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(view.OutputHeight()) / static_cast<float>(std::max(windowHeight, 1));
    return view.OutputToCanvas({point.x * sx, point.y * sy});
}

}  // namespace Engine
