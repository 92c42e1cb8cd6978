// The six figure colour names that the chess board and the colour wheel share,
// their fixed order (the index into tint tables and picture holders), and an
// 8-bit RGBA colour for the tint tables scene data writes.
// Pure data and functions: any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/field_codec.h"
#include "engine/scene/math.h"

namespace Resources::Scripts::Levels::Level85 {

inline constexpr std::array<std::string_view, 6> FigureColorNames{"Red", "Purple", "Green", "Blue", "Yellow", "Orange"};

// The index of an exact (case-sensitive) colour name, or -1 for any other string.
int FigureColorIndex(std::string_view name);

// A colour with 8-bit channels, as the tint tables are authored.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
    // Each channel divided by 255.
    Engine::Color ToColor() const;
};

}  // namespace Resources::Scripts::Levels::Level85

namespace Engine {
// "#rrggbb" / "#rrggbbaa", or [r, g, b, a] as whole numbers 0..255.
template <>
struct FieldCodec<Resources::Scripts::Levels::Level85::Color32> {
    static bool Read(const nlohmann::json& j, Resources::Scripts::Levels::Level85::Color32& out,
                     const FieldContext& ctx);
    static void Remap(Resources::Scripts::Levels::Level85::Color32&, const Remapper&) {}
};
}  // namespace Engine
