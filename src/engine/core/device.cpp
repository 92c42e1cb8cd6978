/*
 * Holds one screen record for the process, created with its defaults on first use. The getters
 * read it, and SetScreen replaces height and dpi together or leaves both alone. There is no lock,
 * so calls must not overlap.
 */
#include "engine/core/device.h"

#include <string>

#include "engine/core/log.h"

namespace Engine {
namespace {

struct Screen {
    int heightPixels = 1920;
    float dpi = 440.0f;
};

Screen& Current() {
    static Screen screen;
    return screen;
}

}  // namespace

int Device::ScreenHeight() { return Current().heightPixels; }

float Device::Dpi() { return Current().dpi; }

void Device::SetScreen(int heightPixels, float dpi) {
    // "!(dpi > 0)" also turns away NaN.
    if (heightPixels <= 0 || !(dpi > 0.0f)) {
        Log::Error("Device::SetScreen: ignored screen of " + std::to_string(heightPixels) + " pixels at " +
                   std::to_string(dpi) + " dpi; both must be positive");
        return;
    }
    Current() = Screen{heightPixels, dpi};
}

}  // namespace Engine
