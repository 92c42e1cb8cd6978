// The mapping between the reference canvas (1080 x 1920 units, origin at the
// lower-left corner, y up) and an output of some pixel size (origin at the
// top-left corner, y down). The canvas keeps its aspect: it is scaled to fit
// and centred, and what is left over becomes the letterbox bars.
// Pure arithmetic; any thread.
#pragma once

#include "engine/scene/math.h"

namespace Engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class CanvasView {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    CanvasView() : CanvasView(1080, 1920) {}
    // An output without area maps as a one-pixel output, so that no division fails.
    CanvasView(int outputWidth, int outputHeight);

    int OutputWidth() const { return _width; }
    int OutputHeight() const { return _height; }
    // Output pixels per canvas unit.
    float Scale() const { return _scale; }
    // Where the canvas lands on the output; the rest is bars.
    PixelRect Viewport() const { return _viewport; }

    Vector2 CanvasToOutput(Vector2 canvas) const;
    Vector2 OutputToCanvas(Vector2 output) const;

    constexpr bool operator==(const CanvasView&) const = default;

private:
    int _width;
    int _height;
    float _scale;
    float _offsetX;
    float _offsetY;
    PixelRect _viewport;
};

}  // namespace Engine
