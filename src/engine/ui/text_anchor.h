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
};

template <>
struct EnumNames<TextAnchor> {
    static std::span<const std::pair<std::string_view, TextAnchor>> Values() {
        static constexpr std::pair<std::string_view, TextAnchor> Names[] = {
            {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight},
        };
        return Names;
    }
};

// The anchor as fractions of the free space: x 0 left .. 1 right, y 0 top .. 1 bottom.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    if (i < 0 || i > 8) return {0, 0};
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace Engine
