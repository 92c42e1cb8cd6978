/*
 * Maps points between a window and the fixed reference canvas. Both conversions compute the
 * letterbox afresh through Fit and undo each other, so no state is kept between calls.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

namespace Engine {

void Canvas::Bind(ClassBinder<Canvas>&) {}

Letterbox CanvasScaler::Fit(int windowW, int windowH) {
    Letterbox box;
    if (windowW <= 0 || windowH <= 0) {
        // A minimised window: keep the mapping finite and invertible.
        box.size = Canvas::ReferenceResolution;
        return box;
    }
    float w = static_cast<float>(windowW), h = static_cast<float>(windowH);
    // The smaller ratio wins so that the whole canvas fits: a 1080 x 2400 window gives min(1,
    // 1.25) = 1 and an offset of (0, 240).
    box.scale = std::min(w / Canvas::ReferenceResolution.x, h / Canvas::ReferenceResolution.y);
    box.size = Canvas::ReferenceResolution * box.scale;
    box.offset = {(w - box.size.x) * 0.5f, (h - box.size.y) * 0.5f};
    return box;
}

Vector2 CanvasScaler::ScreenToCanvas(Vector2 screenPx, int windowW, int windowH) {
    Letterbox box = Fit(windowW, windowH);
    // Fit returns a scale above zero for every window size, so this division stays finite.
    Vector2 local = (screenPx - box.offset) * (1.0f / box.scale);
    return {local.x, Canvas::ReferenceResolution.y - local.y};
}

Vector2 CanvasScaler::CanvasToScreen(Vector2 canvas, int windowW, int windowH) {
    Letterbox box = Fit(windowW, windowH);
    Vector2 local{canvas.x, Canvas::ReferenceResolution.y - canvas.y};
    return box.offset + local * box.scale;
}

}  // namespace Engine
