// Canvas: marks the root object of the user interface. Its rectangle is the
// reference canvas, 1080 x 1920 units in portrait, which is also the world
// space of everything under it (x right, y up, origin at the lower left).
//
// CanvasScaler maps that canvas onto a window of any size: scaled uniformly
// to fit, centred, with bars on the two sides that are too long (letterbox).
// Screen pixels have y down and the origin at the window's upper left.
// Pure functions; callable at any time.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_component.h"

namespace Engine {

class Canvas : public SceneComponent {
public:
    static void Bind(ClassBinder<Canvas>& b);
    static constexpr Vector2 ReferenceResolution{1080, 1920};
};

// Where the canvas lands in a window, in pixels.
struct Letterbox {
    float scale = 1;      // pixels per canvas unit
    Vector2 offset{};     // window pixel of the canvas's upper-left corner
    Vector2 size{};       // canvas size in pixels
};

class CanvasScaler {
public:
    static Letterbox Fit(int windowW, int windowH);
    // Pixels per canvas unit for this window (an ad banner's pixel height
    // divided by this is its height on the canvas).
    static float ScaleFactor(int windowW, int windowH) { return Fit(windowW, windowH).scale; }
    static Vector2 ScreenToCanvas(Vector2 screenPx, int windowW, int windowH);
    static Vector2 CanvasToScreen(Vector2 canvas, int windowW, int windowH);
};

}  // namespace Engine
