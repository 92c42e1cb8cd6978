// The screen the game is shown on: its height in pixels and its dpi, which
// size the banner. The window layer sets them from the real display at start-up;
// headless runs keep the defaults (1920 pixels, 440 dpi) or take them from options.
// Main thread only.
#pragma once

namespace Engine {

class Device {
public:
    static int ScreenHeight();
    static float Dpi();
    // A height or dpi that is not positive is logged and ignored, keeping the old screen.
    static void SetScreen(int heightPixels, float dpi);
};

}  // namespace Engine
