// Shaping with HarfBuzz straight from the font files of a FontSet: the glyph
// run of a text (which glyphs, in which visual order, from which characters)
// and a TextMeasurer built on it. The game draws with SDL_ttf, whose shaping
// is HarfBuzz too; this one runs headless, so tests and tools can see what a
// run shapes into without a renderer. Advances are unhinted, so they may
// differ from the drawn width by a pixel or so a run.
// Not thread-safe; fonts are opened on first use and kept.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/text/font_set.h"
#include "engine/text/text_layout.h"

namespace Engine {

struct ShapedGlyph {
    unsigned glyph = 0;     // glyph id in the font; 0 is the missing-glyph box
    unsigned cluster = 0;   // byte offset of the character it came from
    int advance = 0;        // pixels, 26.6 fixed point
    std::string name;       // the font's name for the glyph, e.g. "uniFE91"
};

class HbShaper : public TextMeasurer {
public:
    explicit HbShaper(const FontSet& fonts);
    ~HbShaper() override;
    HbShaper(const HbShaper&) = delete;
    HbShaper& operator=(const HbShaper&) = delete;

    // Glyphs in visual order, left to right, as the run is drawn.
    std::vector<ShapedGlyph> Shape(const RunStyle& style, std::string_view utf8);
    // The glyph a font maps the code point to without shaping (0 when none).
    unsigned NominalGlyph(int face, bool bold, char32_t c);

    int Advance(const RunStyle& style, std::string_view utf8) override;
    FontMetrics Metrics(int face, bool bold, int pixelSize) override;

private:
    struct Font;
    Font* Open(int face, bool bold);

    const FontSet& _fonts;
    std::map<std::pair<int, bool>, std::unique_ptr<Font>> _open;
};

}  // namespace Engine
