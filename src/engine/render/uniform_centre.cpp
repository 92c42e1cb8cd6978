/*
 * Scans each row outwards from the middle column once, so that Covers can later answer for a
 * rectangle by comparing two numbers per row.
 */
#include "engine/render/uniform_centre.h"

namespace Engine {

UniformCentre::UniformCentre(const std::uint32_t* texels, int stride, int width, int height,
                             std::array<std::uint8_t, 4> rgba)
    : _rgba(rgba) {
    if (!texels || width <= 0 || height <= 0) return;
    const int middle = width / 2;
    const std::uint32_t colour = texels[static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(stride) + middle];
    _rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = texels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        // The row keeps its default empty run, so no area crossing it is covered.
        if (row[middle] != colour) continue;
        int begin = middle, end = middle + 1;
        while (begin > 0 && row[begin - 1] == colour) --begin;
        while (end < width && row[end] == colour) ++end;
        // A row A B B B A with middle B gives [1, 4).
        _rows[static_cast<std::size_t>(y)] = {begin, end};
    }
}

bool UniformCentre::Covers(int x0, int y0, int x1, int y1) const {
    // Without texels _rows is empty, so any y1 above 0 fails here.
    if (x0 >= x1 || y0 >= y1 || y0 < 0 || y1 > static_cast<int>(_rows.size())) return false;
    for (int y = y0; y < y1; ++y) {
        const Run& run = _rows[static_cast<std::size_t>(y)];
        if (run.begin > x0 || run.end < x1) return false;
    }
    return true;
}

}  // namespace Engine
