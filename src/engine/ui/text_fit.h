// Text measurement without drawing, and the best-fit font size of a label.
// A TextMeasure knows a font's metrics (sdl_text_measure.h has the real
// fonts); the line breaking and the fitting here are the renderer's own rules,
// shared by the drawing and by the content checker, so both agree on what fits.
// Lines break greedily at spaces, and at '\n'. Sizes are in pixels; the
// checker measures at the reference canvas, one pixel a unit.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/math.h"

namespace Engine {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width of one line of text (no line breaks in it).
    virtual int LineWidth(std::string_view line, int pixelSize, bool bold) = 0;
    // Height of one line, and the distance from one line's top to the next's.
    virtual int LineHeight(int pixelSize, bool bold) = 0;
    virtual int LineSkip(int pixelSize, bool bold) = 0;
};

struct TextExtent {
    Vector2 size{};
    int lines = 0;
    bool wordTooWide = false;  // a word alone is wider than the wrap width, so it would be cut
};

// wrapWidth 0: lines break only at '\n'.
TextExtent MeasureText(TextMeasure& measure, std::string_view text, int pixelSize, bool bold, int wrapWidth);

struct FitResult {
    int size = 0;      // the largest size from maxSize down to minSize that fits; minSize when none does
    bool fits = false;
};

// Whether the text fits a box at one size: every line inside its width, all
// lines inside its height.
bool FitsBox(TextMeasure& measure, std::string_view text, int pixelSize, bool bold, bool wrap, Vector2 box);
FitResult FitFontSize(TextMeasure& measure, std::string_view text, int maxSize, int minSize, bool bold, bool wrap,
                      Vector2 box);

}  // namespace Engine
