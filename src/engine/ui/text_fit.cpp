/*
 * Breaks text into lines, measures the block they form and searches for the largest font size that
 * fits a box. FitFontSize probes sizes through FitsBox, which calls MeasureText; that splits at
 * newlines and hands each paragraph to BreakParagraph. Widths and heights come from the caller's
 * TextMeasure.
 */
#include "engine/ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Byte length of the UTF-8 character at a valid index, read from its lead byte: 0xE4 gives 3. An
// invalid lead byte counts as 1, so callers' loops still advance, and a sequence cut off by the
// end is shortened to what remains.
std::size_t CharLength(std::string_view text, std::size_t at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, text.size() - at);
}

// CJK text (U+2E80 and up in the three-byte range) has no spaces to break at.
bool BreaksAnywhere(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); i += CharLength(word, i)) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        // U+2E80 is encoded E2 BA 80, hence the second-byte test: a dash such as U+2014 (E2 80 94)
        // stays below it and does not make the word breakable. Four-byte characters do not count
        // either.
        if (c >= 0xE2 && c <= 0xEF && !(c == 0xE2 && i + 1 < word.size() && static_cast<unsigned char>(word[i + 1]) < 0xBA)) {
            return true;
        }
    }
    return false;
}

// Calls fn(line) for each line of a paragraph broken greedily at spaces.
template <typename Fn>
void BreakParagraph(TextMeasure& measure, std::string_view paragraph, int pixelSize, bool bold, int wrapWidth,
                    TextExtent& extent, Fn&& fn) {
    if (wrapWidth <= 0) {
        fn(paragraph);
        return;
    }
    std::string line;
    std::size_t start = 0;
    // Equality is allowed so that a trailing space yields one last empty word and keeps its width.
    while (start <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', start);
        std::string_view word = paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
        if (!word.empty() && measure.LineWidth(word, pixelSize, bold) > wrapWidth) {
            if (!BreaksAnywhere(word)) {
                // Only flagged here; the word then goes through the ordinary path below and lands
                // on a line of its own.
                extent.wordTooWide = true;
            } else {
                // Scripts without spaces break between any two characters, as the renderer does.
                std::size_t at = 0;
                while (at < word.size()) {
                    std::size_t length = CharLength(word, at);
                    std::string candidate = line + std::string(word.substr(at, length));
                    // A line is closed only when it holds something, so a width narrower than one
                    // character still takes one per line.
                    if (!line.empty() && measure.LineWidth(candidate, pixelSize, bold) > wrapWidth) {
                        fn(line);
                        line = std::string(word.substr(at, length));
                    } else {
                        line = std::move(candidate);
                    }
                    at += length;
                }
                if (space == std::string_view::npos) break;
                line += " ";
                start = space + 1;
                continue;
            }
        }
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line accepts its word whatever the width, which avoids emitting a blank line
        // before an overlong word.
        if (!line.empty() && measure.LineWidth(candidate, pixelSize, bold) > wrapWidth) {
            fn(line);
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    // Emits the unfinished last line, even an empty one, so "a\n\nb" counts as three lines.
    fn(line);
}

}  // namespace

TextExtent MeasureText(TextMeasure& measure, std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    TextExtent extent;
    // Empty text has zero height and zero lines, not one blank row.
    if (text.empty() || pixelSize <= 0) return extent;
    float widest = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t newline = text.find('\n', start);
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        BreakParagraph(measure, paragraph, pixelSize, bold, wrapWidth, extent, [&](std::string_view line) {
            widest = std::max(widest, static_cast<float>(measure.LineWidth(line, pixelSize, bold)));
            ++extent.lines;
        });
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    int skip = measure.LineSkip(pixelSize, bold);
    // The last row takes its full height where that exceeds the skip. Height 28, skip 24 and three
    // lines give 28 + 24 * 2 = 76.
    int row = std::max(measure.LineHeight(pixelSize, bold), skip);
    extent.size = {widest, static_cast<float>(row + skip * (extent.lines - 1))};
    return extent;
}

bool FitsBox(TextMeasure& measure, std::string_view text, int pixelSize, bool bold, bool wrap, Vector2 box) {
    if (text.empty()) return true;
    // At least 1, because 0 means no wrapping: a box 0.4 wide would otherwise floor to 0 and turn
    // wrapping off.
    int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(box.x))) : 0;
    TextExtent e = MeasureText(measure, text, pixelSize, bold, wrapWidth);
    // Half a pixel of slack: boxes are laid out in fractions, glyphs in whole pixels.
    return !e.wordTooWide && e.size.x <= box.x + 0.5f && e.size.y <= box.y + 0.5f;
}

FitResult FitFontSize(TextMeasure& measure, std::string_view text, int maxSize, int minSize, bool bold, bool wrap,
                      Vector2 box) {
    // Keeps the range in order: a minimum of 12 with a maximum of 8 becomes 8.
    minSize = std::max(1, std::min(minSize, maxSize));
    if (FitsBox(measure, text, maxSize, bold, wrap, box)) return {maxSize, true};
    // Testing both ends first establishes what the search relies on: lo fits and hi does not.
    if (!FitsBox(measure, text, minSize, bold, wrap, box)) return {minSize, false};
    // Smaller never makes a text longer, so the sizes that fit are the low end.
    int lo = minSize, hi = maxSize;  // lo fits, hi does not
    // Halves the gap until lo and hi are neighbours. From 10 to 40 with 23 the largest that fits,
    // it tries 25, 17, 21, 23 and 24, then returns 23.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        (FitsBox(measure, text, mid, bold, wrap, box) ? lo : hi) = mid;
    }
    return {lo, true};
}

}  // namespace Engine
