// Lays a label's text out in lines of runs, the way each script is written:
//
// - Direction by the Unicode bidirectional algorithm (ICU ubidi). A
//   paragraph's direction is that of its first strong character (left to
//   right when it has none, so a bare "12" stays as it is); numbers and Latin
//   words inside Arabic keep their own direction. Runs come out in visual
//   order, left to right, each with the direction it is shaped in.
// - Runs split where the direction, the script group or the font changes, so
//   each can be shaped by one font with its script (ISO 15924 tag, "Arab").
// - Lines break where ICU's line break rules allow (strict rules: Japanese
//   breaks between characters but never before a closing bracket, a small
//   kana or a prolonged sound mark; other scripts at spaces and after
//   hyphens). A word wider than the line is broken between characters.
//   Spaces at the end of a line take no room.
//
// What a run measures comes from a TextMeasurer: the renderer's own font
// engine in the game, HarfBuzz in tests (hb_shaper.h). Runs headless; main
// thread or any single thread at a time per measurer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_set.h"

namespace Engine {

struct RunStyle {
    int face = 0;
    bool bold = false;
    int pixelSize = 0;
    bool rtl = false;
    std::string script = "Zyyy";  // ISO 15924, as HarfBuzz and SDL_ttf take it

    bool operator==(const RunStyle&) const = default;
};

struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below it, positive
    int lineSkip = 0;  // baseline to baseline
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The advance width in pixels of the UTF-8 text shaped as one run.
    virtual int Advance(const RunStyle& style, std::string_view utf8) = 0;
    virtual FontMetrics Metrics(int face, bool bold, int pixelSize) = 0;
};

struct TextRun {
    std::string text;  // UTF-8, in logical order (the shaper reverses right-to-left runs)
    RunStyle style;
    int x = 0;         // left edge within the line
    int width = 0;
    // Where the run's text lies in the text given to LayoutText, in UTF-8 bytes.
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct TextLine {
    std::vector<TextRun> runs;  // visual order, left to right
    int width = 0;
    int ascent = 0;   // of the tallest font on the line
    int height = 0;   // its line skip
    bool rtl = false; // the paragraph's direction
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    // The first paragraph's direction: where "start" alignment puts the text.
    bool rtl = false;
};

struct LayoutParams {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 breaks only at '\n'
};

TextBlock LayoutText(std::string_view utf8, const FontSet& fonts, TextMeasurer& measurer, const LayoutParams& params);

// Where a stretch of the laid-out text is drawn: one box for each run the
// stretch [begin, end) (UTF-8 bytes of the text given to LayoutText) touches,
// in visual order, line by line. x is from the line's left edge (add the
// line's alignment offset), top from the block's top. A stretch inside a
// right-to-left run is measured from the run's right edge. The width of part
// of a run is the advance of that part shaped alone, so inside an Arabic word
// it is close but not exact; word and letter boxes are what it is for.
struct TextBox {
    std::size_t line = 0;
    int x = 0;
    int top = 0;
    int width = 0;
    int height = 0;      // the line's height
    std::size_t begin = 0;  // the part of the stretch in this box
    std::size_t end = 0;
    std::string text;
    RunStyle style;
};

std::vector<TextBox> RangeBoxes(const TextBlock& block, TextMeasurer& measurer, std::size_t begin, std::size_t end);

}  // namespace Engine
