/*
 * Turns scene-data text into the level's colour values: a name becomes a position in the shared
 * name list, and a JSON value becomes an 8-bit RGBA colour. The codec checks an array channel by
 * channel, while a string goes through the engine's own colour codec and is then converted from
 * floats to bytes. Either way the output is written only once the whole value has passed.
 */
#include "game/levels/chess_and_wheels/figure_colors.h"

#include <cmath>

namespace Resources::Scripts::Levels::Level85 {

int FigureColorIndex(std::string_view name) {
    for (std::size_t i = 0; i < FigureColorNames.size(); ++i) {
        if (FigureColorNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

Engine::Color Color32::ToColor() const {
    return Engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

}  // namespace Resources::Scripts::Levels::Level85

namespace Engine {

bool FieldCodec<Resources::Scripts::Levels::Level85::Color32>::Read(
    const nlohmann::json& j, Resources::Scripts::Levels::Level85::Color32& out, const FieldContext& ctx) {
    if (j.is_array()) {
        if (j.size() != 4) {
            ctx.Fault("expected [r, g, b, a] with four whole numbers 0..255, got " + std::to_string(j.size()) +
                      " entries");
            return false;
        }
        std::uint8_t channels[4];
        for (std::size_t i = 0; i < 4; ++i) {
            // Only JSON integers count here: 255.0 is stored as a float and is refused although
            // its value is whole.
            std::optional<int> channel = j[i].is_number_integer() ? Engine::JsonRead::AsInt(j[i]) : std::nullopt;
            if (!channel || *channel < 0 || *channel > 255) {
                ctx.Fault("expected a whole number 0..255 for channel " + std::to_string(i) + ", got " +
                          (j[i].is_number() ? j[i].dump() : JsonTypeName(j[i])));
                return false;
            }
            channels[i] = static_cast<std::uint8_t>(*channel);
        }
        // Collecting the channels first leaves the caller's colour untouched when, say, the fourth
        // entry is bad.
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    Color c;
    if (!j.is_string() || !FieldCodec<Color>::Read(j, c, ctx)) {
        if (!j.is_string()) ctx.Fault("expected \"#rrggbbaa\" or [r, g, b, a], got " + JsonTypeName(j));
        return false;
    }
    // Rounds instead of truncating, because a byte that went through n / 255 may come back
    // slightly below n and a plain cast would lose one. A channel of 0.5 gives 127.5 and becomes
    // 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    out = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    return true;
}

}  // namespace Engine
