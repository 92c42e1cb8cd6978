// Layout rectangle of an object on the reference canvas: anchors in the
// parent's rectangle, a pivot, an anchored position and a size delta. The
// lower-left and upper-right offsets are derived from those, as usual for UI
// toolkits, and setting one keeps the other corner where it is.
#pragma once

#include "engine/scene/math.h"

namespace Engine {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }
    void SetOffsetMin(Vector2 v) {
        Vector2 offset = v - OffsetMin();
        sizeDelta = sizeDelta - offset;
        anchoredPosition = anchoredPosition + offset * (Vector2{1, 1} - pivot);
    }
    void SetOffsetMax(Vector2 v) {
        Vector2 offset = v - OffsetMax();
        sizeDelta = sizeDelta + offset;
        anchoredPosition = anchoredPosition + offset * pivot;
    }
    // Size of the rectangle inside a parent of the given size.
    Vector2 SizeIn(Vector2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }
    // Pivot position relative to the parent's lower-left corner.
    Vector2 PivotIn(Vector2 parentSize) const {
        Vector2 anchorRef = parentSize * anchorMin;
        Vector2 anchorSpan = parentSize * (anchorMax - anchorMin);
        return anchorRef + anchorSpan * pivot + anchoredPosition;
    }
};

}  // namespace Engine
