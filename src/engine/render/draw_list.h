// The frame as a flat list of things to draw, in drawing order (back to front):
// sprites, plain rectangles and text labels, each with the affine transform
// that places its local rectangle on the reference canvas, its final colour
// (tint and group alpha folded in) and the clip rectangle of the masks above
// it. Built from the scene by BuildDrawList (scene_drawer.h) and consumed by a
// RenderBackend. Two lists that compare equal draw the same pixels, which is
// how an unchanged frame is recognised and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/math.h"

namespace Engine {

// Start: left for a left-to-right text, right for a right-to-left one.
enum class HorizontalAlign : std::uint8_t { Left, Center, Right, Start };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct DrawItem {
    enum class Kind : std::uint8_t { Sprite, Text };

    Kind kind = Kind::Sprite;
    Affine2D transform;  // item-local canvas units to canvas (world) coordinates
    Vector2 min{};       // the local rectangle that is drawn
    Vector2 max{};
    Color color{};
    int clip = -1;  // index into DrawList::clips; -1 draws unclipped

    // Sprite: null draws a plain rectangle of the colour.
    SpriteRef sprite;
    float sliceBorder = 0;  // 9-slice border in sprite pixels; 0 stretches the whole sprite

    // Text (UTF-8), sized in canvas units.
    std::string text;
    float fontSize = 0;
    float minFontSize = 0;  // best fit down to this size; 0 draws at fontSize
    bool bold = false;
    bool wrap = false;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool caret = false;  // a text cursor after the last character; the text may then be empty

    bool operator==(const DrawItem& o) const;
};

// An axis-aligned rectangle in canvas coordinates; min > max on an axis is empty.
struct ClipRect {
    Vector2 min{};
    Vector2 max{};
    constexpr bool operator==(const ClipRect&) const = default;
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<ClipRect> clips;

    void Clear() {
        items.clear();
        clips.clear();
    }
    bool operator==(const DrawList&) const = default;
};

}  // namespace Engine
