// GridLayoutGroup: places the active children of its object in cells of one
// size, in child order, row by row from the top left. The block of cells sits
// inside the padding at childAlignment. With fitHeight it also sets its own
// height to what the rows need (the content of a vertical scroll view).
//
// Lays out when enabled and every frame; Layout() does it at once for code
// that reads child positions in the same frame.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_component.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

// Space kept free inside a rectangle, in canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

// {"left": 10, "right": 10, "top": 20, "bottom": 0} (missing sides are 0) or [left, right, top, bottom].
template <>
struct FieldCodec<Padding> {
    static bool Read(const nlohmann::json& j, Padding& out, const FieldContext& ctx);
    static void Remap(Padding&, const Remapper&) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<GridConstraint> {
    static std::span<const std::pair<std::string_view, GridConstraint>> Values() {
        static constexpr std::pair<std::string_view, GridConstraint> Names[] = {
            {"Flexible", GridConstraint::Flexible},
            {"FixedColumnCount", GridConstraint::FixedColumnCount},
            {"FixedRowCount", GridConstraint::FixedRowCount},
        };
        return Names;
    }
};

class GridLayoutGroup : public SceneComponent {
public:
    static void Bind(ClassBinder<GridLayoutGroup>& b);

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Padding padding;
    GridConstraint constraint = GridConstraint::Flexible;  // Flexible: as many columns as fit
    int constraintCount = 2;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitHeight = false;

    void OnEnable() override { Layout(); }
    void OnFrame() override { Layout(); }

    void Layout();
    // Columns for this many children inside the current width.
    int ColumnCount(int childCount) const;
};

}  // namespace Engine
