// The display scale a window follows and the mapping of window coordinates to
// the canvas. A window is measured in points, its drawable in pixels: on a
// platform that scales windows itself (Wayland, macOS) a 2x display gives a
// drawable twice the window's size; on X11 the two are equal and the game
// makes the window itself that much larger. Either way everything is drawn at
// the drawable's pixels, so text and pictures stay sharp.
// Pure arithmetic; any thread.
#pragma once

#include "engine/render/canvas_view.h"
#include "engine/scene/math.h"

namespace Engine {

// The whole-number scale of a display: `forced` (--scale) when above 0, else
// an integer GDK_SCALE from 1 to 4 (`gdkScale` may be null), else from the
// display's density (2 at about 192 dpi; `ddpi` 0 when unknown), else 1.
int DisplayScale(int forced, const char* gdkScale, float ddpi);

// A point in window coordinates (points, origin top-left) on the canvas, for a
// window of that size whose drawable `view` describes.
Vector2 WindowToCanvas(const CanvasView& view, Vector2 point, int windowWidth, int windowHeight);

}  // namespace Engine
