#include "engine/render/canvas_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"

namespace Engine {

// The arithmetic is the canvas scaler's, so that drawing and pointer picking
// can never disagree about where the canvas is.
CanvasView::CanvasView(int outputWidth, int outputHeight)
    : _width(std::max(outputWidth, 1)), _height(std::max(outputHeight, 1)) {
    Letterbox box = CanvasScaler::Fit(_width, _height);
    _scale = box.scale;
    _offsetX = box.offset.x;
    _offsetY = box.offset.y;
    // Whole pixels for the viewport, rounded so that the two bars differ by one pixel at most.
    int x0 = static_cast<int>(std::lround(box.offset.x));
    int y0 = static_cast<int>(std::lround(box.offset.y));
    int x1 = static_cast<int>(std::lround(box.offset.x + box.size.x));
    int y1 = static_cast<int>(std::lround(box.offset.y + box.size.y));
    _viewport = {x0, y0, x1 - x0, y1 - y0};
}

Vector2 CanvasView::CanvasToOutput(Vector2 canvas) const {
    return {_offsetX + canvas.x * _scale, _offsetY + (ReferenceHeight - canvas.y) * _scale};
}

Vector2 CanvasView::OutputToCanvas(Vector2 output) const {
    return {(output.x - _offsetX) / _scale, ReferenceHeight - (output.y - _offsetY) / _scale};
}

}  // namespace Engine
