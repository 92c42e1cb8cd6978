// Where a texture is one colour around its middle, e.g. the inside of a
// panel that is 9-sliced: for every row, the run of texels equal to the middle
// texel through the middle column. An area inside it draws as a plain fill of
// that colour, which a software rasteriser does for a fraction of the cost of
// sampling the texture, with the same pixels.
// Pure data; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class UniformCentre {
public:
    UniformCentre() = default;
    // Texels as 32-bit words in one format (compared as words), `stride` words
    // apart from row to row; `rgba` is the middle texel's colour.
    UniformCentre(const std::uint32_t* texels, int stride, int width, int height, std::array<std::uint8_t, 4> rgba);

    // True when every texel of [x0, x1) x [y0, y1) is the middle colour; false
    // for an empty area or one reaching outside the texture.
    bool Covers(int x0, int y0, int x1, int y1) const;
    // The middle texel's colour: red, green, blue, alpha.
    std::array<std::uint8_t, 4> Rgba() const { return _rgba; }

private:
    struct Run {
        int begin = 0, end = 0;  // [begin, end); empty when the row's middle has another colour
    };
    std::vector<Run> _rows;
    std::array<std::uint8_t, 4> _rgba{};
};

}  // namespace Engine
