// Where content sits inside a rectangle: text alignment and the placement of
// a laid-out grid. Scene data names the values ("MiddleCenter").
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/scene/field_codec.h"
#include "engine/scene/math.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
    // At the edge where the text's paragraph starts: left for left-to-right
    // text, right for right-to-left text. Placed like Left where no text is.
    UpperStart,
    MiddleStart,
    LowerStart,
};

template <>
struct EnumNames<TextAnchor> {
    static std::span<const std::pair<std::string_view, TextAnchor>> Values() {
        static constexpr std::pair<std::string_view, TextAnchor> Names[] = {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight},     {"UpperStart", TextAnchor::UpperStart},
            {"MiddleStart", TextAnchor::MiddleStart},   {"LowerStart", TextAnchor::LowerStart},
        };
        return Names;
    }
};

inline bool IsStartAnchor(TextAnchor anchor) {
    return anchor == TextAnchor::UpperStart || anchor == TextAnchor::MiddleStart || anchor == TextAnchor::LowerStart;
}

// The anchor as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1
// bottom. A start anchor counts as left.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    if (IsStartAnchor(anchor)) return {0, static_cast<float>(i - static_cast<int>(TextAnchor::UpperStart)) * 0.5f};
    if (i < 0 || i > 8) return {0, 0};
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace Engine
