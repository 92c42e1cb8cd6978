/*
 * Reads padding from JSON and arranges an object's active children in a grid. Layout collects the
 * cells, asks ColumnCount for the columns, measures the block they form, optionally resizes its
 * own height, and then aligns the block and writes each cell's rectangle. Since it runs every
 * frame, it writes only rectangles that differ from the wanted result.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

bool FieldCodec<Padding>::Read(const nlohmann::json& j, Padding& out, const FieldContext& ctx) {
    // Filled in a local copy, so a value that is refused leaves the caller's padding untouched.
    Padding p;
    if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), [](const auto& v) { return JsonRead::AsFloat(v); })) {
        p = {*JsonRead::AsFloat(j[0]), *JsonRead::AsFloat(j[1]), *JsonRead::AsFloat(j[2]), *JsonRead::AsFloat(j[3])};
    } else if (j.is_object()) {
        for (auto& [side, member] : {std::pair{"left", &Padding::left}, std::pair{"right", &Padding::right},
                                     std::pair{"top", &Padding::top}, std::pair{"bottom", &Padding::bottom}}) {
            // An absent side keeps its 0, while one side that is not a number rejects the whole
            // value.
            const nlohmann::json* value = JsonRead::Member(j, side);
            if (!value) continue;
            std::optional<float> number = JsonRead::AsFloat(value);
            if (!number) {
                ctx.Fault(std::string("padding ") + side + ": expected a number, got " + JsonTypeName(*value));
                return false;
            }
            p.*member = *number;
        }
    } else {
        ctx.Fault("expected padding as {\"left\", \"right\", \"top\", \"bottom\"} or [l, r, t, b], got " +
                  JsonTypeName(j));
        return false;
    }
    out = p;
    return true;
}

void GridLayoutGroup::Bind(ClassBinder<GridLayoutGroup>& b) {
    b.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("padding", &GridLayoutGroup::padding)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("fitHeight", &GridLayoutGroup::fitHeight);
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    int n = std::max(childCount, 1);
    // A count of zero or less acts as 1, which keeps the division below valid; the result is at
    // least 1 in every branch, as Layout divides by it too.
    int count = std::max(constraintCount, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return count;
        case GridConstraint::FixedRowCount:
            // Rounds up: 5 children in 2 rows need (5 + 1) / 2 = 3 columns.
            return (n + count - 1) / count;
        case GridConstraint::Flexible:
            break;
    }
    float width = Object() ? Object()->RectSize().x : 0;
    // N columns have only N - 1 gaps, so one extra spacing is added to let every column count as a
    // full step. Width 450 without padding, cells of 100 and spacing 10 give 460 / 110, so 4
    // columns.
    float free = width - padding.left - padding.right + spacing.x;
    float step = cellSize.x + spacing.x;
    // The 0.001 keeps a column that fits exactly from being lost to float rounding. A step of zero
    // or less cannot be divided by, so all children go in one row.
    int fit = step > 0 ? static_cast<int>(std::floor(free / step + 0.001f)) : n;
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::Layout() {
    SceneObject* self = Object();
    if (!self || !self->HasRect()) return;
    std::vector<SceneObject*> cells;
    for (const auto& child : self->Children()) {
        // A skipped child takes no cell, so the children after it close the gap.
        if (child->ActiveSelf() && !child->IsDestroyed() && child->HasRect()) cells.push_back(child.get());
    }
    int n = static_cast<int>(cells.size());
    int columns = ColumnCount(n);
    int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    // Only columns that hold a cell count for the block's width: 3 children with 5 fixed columns
    // are aligned as a block 3 wide.
    int usedColumns = std::min(columns, n);

    Vector2 block{usedColumns * cellSize.x + std::max(usedColumns - 1, 0) * spacing.x,
                  rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
    if (fitHeight) {
        // Height alone: sizeDelta.y is the height when both y anchors coincide.
        const RectLayout& r = std::as_const(*self).Rect();
        // The subtracted difference is the height that the anchors contribute. If they give 300
        // and the rows need 500, sizeDelta.y becomes 200.
        float height = block.y + padding.top + padding.bottom - (self->RectSize().y - r.sizeDelta.y);
        if (height != r.sizeDelta.y) self->Rect().sizeDelta.y = height;
    }
    // Read after the height may have changed, because the free space below depends on it.
    Vector2 size = self->RectSize();
    Vector2 free{size.x - padding.left - padding.right - block.x, size.y - padding.top - padding.bottom - block.y};
    Vector2 align = AnchorFraction(childAlignment);
    // With 60 units free and a fraction of 0.5 the block starts 30 past the left padding. If the
    // block is larger than the space, free is negative and the block overhangs.
    float startX = padding.left + free.x * align.x;
    float startY = padding.top + free.y * align.y;  // measured down from the top edge

    for (int i = 0; i < n; ++i) {
        int col = i % columns, row = i / columns;
        SceneObject& cell = *cells[static_cast<std::size_t>(i)];
        RectLayout r = std::as_const(cell).Rect();
        float left = startX + static_cast<float>(col) * (cellSize.x + spacing.x);
        float top = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Relative to the parent's upper-left corner with y up, hence the minus sign. A 100 x 100
        // cell at left 0, top 0 with its pivot in the middle gets (50, -50).
        const Vector2 at{left + cellSize.x * r.pivot.x, -(top + cellSize.y * (1 - r.pivot.y))};
        // Laid out every frame: a cell already in place is left as it is, so the frame counts no change.
        if (r.anchorMin == Vector2{0, 1} && r.anchorMax == Vector2{0, 1} && r.sizeDelta == cellSize &&
            r.anchoredPosition == at) {
            continue;
        }
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        r.anchoredPosition = at;
        cell.Rect() = r;
    }
}

}  // namespace Engine
