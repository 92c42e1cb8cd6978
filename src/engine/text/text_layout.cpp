/*
 * Turns UTF-8 text into positioned runs, and byte ranges of that text back into boxes. LayoutText
 * cuts the text at newlines and gives each paragraph to a ParagraphLayout, whose constructor
 * resolves direction and splits the text into segments of one style. AppendLines then chooses the
 * line ends in logical order, and MakeLine puts each line's pieces in visual order and measures
 * them. Inside a paragraph offsets count UTF-16 units; finished runs carry UTF-8 byte offsets,
 * which RangeBoxes relies on.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/text/script_runs.h"

namespace Engine {
namespace {

// A half-open range [start, end) of UTF-16 units in the paragraph whose characters share one
// style.
struct Segment {
    std::int32_t start = 0;
    std::int32_t end = 0;
    RunStyle style;
};

struct BidiDeleter {
    void operator()(UBiDi* b) const { ubidi_close(b); }
};
using BidiPtr = std::unique_ptr<UBiDi, BidiDeleter>;

std::string ScriptTag(int script, ScriptGroup group) {
    // Han, kana and the Japanese marks shape alike: one run, not one per script.
    if (group == ScriptGroup::Japanese) return "Hani";
    const char* name = uscript_getShortName(static_cast<UScriptCode>(script));
    // Anything without a four-letter name falls back to the tag for Common.
    return name && std::char_traits<char>::length(name) == 4 ? name : "Zyyy";
}

// No-break spaces are not whitespace to u_isWhitespace, so they keep their width at a line end.
bool IsTrailingSpace(UChar32 c) { return c == '\r' || u_isWhitespace(c); }

// Lays out one paragraph. It holds references to the text, fonts, measurer and parameters, and
// ICU's bidi object points into the text's buffer, so all of them must outlive it and the text
// must not change meanwhile.
class ParagraphLayout {
public:
    // base: the paragraph's first byte in the whole text.
    ParagraphLayout(const icu::UnicodeString& text, std::size_t base, const FontSet& fonts, TextMeasurer& measurer,
                    const LayoutParams& params)
        : _text(text), _base(base), _fonts(fonts), _measurer(measurer), _params(params) {
        UErrorCode status = U_ZERO_ERROR;
        _bidi.reset(ubidi_openSized(_text.length(), 0, &status));
        if (_bidi && U_SUCCESS(status)) {
            ubidi_setPara(_bidi.get(), _text.getBuffer(), _text.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
        }
        // If ICU fails, every level counts as 0: the paragraph is laid out left to right in
        // logical order.
        _bidiOk = _bidi && U_SUCCESS(status);
        // Odd embedding levels are right to left, even ones left to right.
        _rtl = _bidiOk && (ubidi_getParaLevel(_bidi.get()) & 1) != 0;
        // Must come after the bidi setup, since each segment's style depends on the levels.
        Itemize();
    }

    bool Rtl() const { return _rtl; }

    void AppendLines(TextBlock& block) {
        for (auto [a, b] : BreakLines()) block.lines.push_back(MakeLine(a, b));
    }

private:
    // Builds the segments in logical order, without gaps, by extending the last one while the
    // style stays equal. In an Arabic paragraph the letters are at level 1 and digits at level 2,
    // so a number becomes a left-to-right segment of its own.
    void Itemize() {
        std::vector<ScriptedChar> chars = ResolveScripts(_text);
        int previousFace = -1;
        for (const ScriptedChar& sc : chars) {
            if (sc.group == ScriptGroup::Japanese) _japanese = true;
            // A mark stays with its base character's face so both are shaped together; one at the
            // very start has no base and is looked up like other characters.
            int face = sc.inherited && previousFace >= 0 ? previousFace : _fonts.FaceFor(sc.c, sc.group, _params.bold);
            if (face < 0) {
                // Drawn as the chain's first font draws what it lacks; the content check reports it.
                const std::vector<int>& chain = _fonts.Chain(sc.group);
                face = chain.empty() ? 0 : chain.front();
            }
            previousFace = face;
            RunStyle style{face, _params.bold, _params.pixelSize, LevelAt(sc.index) % 2 == 1, ScriptTag(sc.script, sc.group)};
            if (!_segments.empty() && _segments.back().style == style) {
                _segments.back().end = sc.index + sc.length;
            } else {
                _segments.push_back({sc.index, sc.index + sc.length, std::move(style)});
            }
        }
    }

    int LevelAt(std::int32_t index) const {
        return _bidiOk ? ubidi_getLevelAt(_bidi.get(), index) : 0;
    }

    std::string Utf8(std::int32_t a, std::int32_t b) const {
        std::string out;
        _text.tempSubStringBetween(a, b).toUTF8String(out);
        return out;
    }

    // Sums the parts of the segments inside [a, b), each shaped separately. Every call shapes
    // again, so nothing is remembered between calls.
    int Measure(std::int32_t a, std::int32_t b) {
        int width = 0;
        for (const Segment& s : _segments) {
            std::int32_t from = std::max(a, s.start), to = std::min(b, s.end);
            if (from < to) width += _measurer.Advance(s.style, Utf8(from, to));
        }
        return width;
    }

    // Returns a when the whole range is whitespace.
    std::int32_t TrimEnd(std::int32_t a, std::int32_t b) const {
        while (b > a) {
            std::int32_t before = _text.moveIndex32(b, -1);
            if (!IsTrailingSpace(_text.char32At(before))) break;
            b = before;
        }
        return b;
    }

    // Returns ascending end offsets, the last being the text length. If ICU gives no iterator,
    // that length is the only entry, so the text counts as one piece.
    std::vector<std::int32_t> Breaks(bool lineBreaks) const {
        UErrorCode status = U_ZERO_ERROR;
        // Strict rules keep small kana and the prolonged sound mark off the start of a line.
        icu::Locale locale(_japanese ? "ja@lb=strict" : "en@lb=strict");
        std::unique_ptr<icu::BreakIterator> it(lineBreaks ? icu::BreakIterator::createLineInstance(locale, status)
                                                          : icu::BreakIterator::createCharacterInstance(locale, status));
        std::vector<std::int32_t> out;
        if (!it || U_FAILURE(status)) {
            out.push_back(_text.length());
            return out;
        }
        it->setText(_text);
        for (std::int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) out.push_back(p);
        if (out.empty() || out.back() != _text.length()) out.push_back(_text.length());
        return out;
    }

    // Fills lines greedily. Each piece between two break opportunities is measured with and
    // without its trailing spaces: the trimmed width decides whether it fits, the full width
    // counts once more text follows.
    std::vector<std::pair<std::int32_t, std::int32_t>> BreakLines() {
        std::vector<std::pair<std::int32_t, std::int32_t>> lines;
        const std::int32_t length = _text.length();
        const int wrap = _params.wrapWidth;
        // An empty paragraph still yields one line, so blank lines keep their height.
        if (wrap <= 0 || length == 0) {
            lines.emplace_back(0, length);
            return lines;
        }
        std::int32_t lineStart = 0, previous = 0;
        int lineWidth = 0;
        for (std::int32_t b : Breaks(true)) {
            int full = Measure(previous, b);
            int trimmed = Measure(previous, TrimEnd(previous, b));
            // With a wrap of 100 and 60 used, a piece of 45 that trims to 40 still fits. The line
            // then stands at 105, and the next piece starts a new one. The first test prevents
            // closing an empty line.
            if (previous != lineStart && lineWidth + trimmed > wrap) {
                lines.emplace_back(lineStart, previous);
                lineStart = previous;
                lineWidth = 0;
            }
            if (previous == lineStart && trimmed > wrap) {
                SplitWide(previous, b, lines, lineStart, lineWidth);
            } else {
                lineWidth += full;
            }
            previous = b;
        }
        // The last line is still open when the loop ends.
        if (lineStart < length || lines.empty()) lines.emplace_back(lineStart, length);
        return lines;
    }

    // A piece [a, b) alone wider than the line: as many characters as fit
    // on each line, at least one; the rest stays open for what follows.
    void SplitWide(std::int32_t a, std::int32_t b, std::vector<std::pair<std::int32_t, std::int32_t>>& lines,
                   std::int32_t& lineStart, int& lineWidth) {
        std::vector<std::int32_t> chars;
        // These are grapheme boundaries, so a letter is not separated from its combining marks.
        for (std::int32_t p : Breaks(false)) {
            if (p > a && p <= b) chars.push_back(p);
        }
        std::int32_t from = a;
        std::size_t i = 0;
        // With a wrap of 50 and five characters of 20 each, two lines of two characters are closed
        // and the fifth stays open with a width of 20.
        while (i < chars.size()) {
            std::size_t fit = i;  // the first character always goes
            while (fit + 1 < chars.size() && Measure(from, TrimEnd(from, chars[fit + 1])) <= _params.wrapWidth) ++fit;
            // The stretch that reaches b is not closed here, so later pieces can join its line.
            if (chars[fit] == b) break;
            lines.emplace_back(from, chars[fit]);
            from = chars[fit];
            i = fit + 1;
        }
        lineStart = from;
        lineWidth = Measure(from, b);
    }

    TextLine MakeLine(std::int32_t a, std::int32_t b) {
        TextLine line;
        line.rtl = _rtl;
        b = TrimEnd(a, b);
        std::vector<Segment> pieces;
        UErrorCode status = U_ZERO_ERROR;
        BidiPtr lineBidi;
        // ubidi_setLine rejects an empty range, so a line of nothing but spaces skips it and gets
        // no runs.
        if (b > a && _bidiOk) {
            lineBidi.reset(ubidi_openSized(b - a, 0, &status));
            if (lineBidi && U_SUCCESS(status)) ubidi_setLine(_bidi.get(), a, b, lineBidi.get(), &status);
        }
        if (lineBidi && U_SUCCESS(status)) {
            std::int32_t runs = ubidi_countRuns(lineBidi.get(), &status);
            for (std::int32_t r = 0; U_SUCCESS(status) && r < runs; ++r) {
                std::int32_t start = 0, length = 0;
                UBiDiDirection dir = ubidi_getVisualRun(lineBidi.get(), r, &start, &length);
                std::vector<Segment> inRun;
                for (const Segment& s : _segments) {
                    // The visual run's start is relative to the line, so a is added to compare it
                    // with segments.
                    std::int32_t from = std::max(a + start, s.start), to = std::min(a + start + length, s.end);
                    if (from < to) inRun.push_back({from, to, s.style});
                }
                // Segments were collected in logical order, and in a right-to-left run the first
                // of them belongs rightmost. Only the pieces are reversed; the text inside each
                // stays logical.
                if (dir == UBIDI_RTL) std::reverse(inRun.begin(), inRun.end());
                pieces.insert(pieces.end(), inRun.begin(), inRun.end());
            }
        } else if (b > a) {
            for (const Segment& s : _segments) {
                std::int32_t from = std::max(a, s.start), to = std::min(b, s.end);
                if (from < to) pieces.push_back({from, to, s.style});
            }
        }
        int descent = 0;
        // Ascent and descent may come from different fonts, so the height must also cover their
        // sum: 15 above and 4 below with 12 above and 8 below need 23 pixels, even if the skips
        // are 19 and 20.
        auto fold = [&](int face) {
            FontMetrics m = _measurer.Metrics(face, _params.bold, _params.pixelSize);
            line.ascent = std::max(line.ascent, m.ascent);
            descent = std::max(descent, m.descent);
            line.height = std::max({line.height, m.lineSkip, line.ascent + descent});
        };
        for (const Segment& p : pieces) {
            TextRun run;
            run.text = Utf8(p.start, p.end);
            run.style = p.style;
            run.x = line.width;
            run.width = _measurer.Advance(run.style, run.text);
            // Converts the UTF-16 offset to bytes by encoding the paragraph up to the run.
            run.begin = _base + Utf8(0, p.start).size();
            run.end = run.begin + run.text.size();
            line.width += run.width;
            fold(p.style.face);
            line.runs.push_back(std::move(run));
        }
        // A line without runs takes its height from the default chain's first font.
        if (line.runs.empty()) {
            const std::vector<int>& chain = _fonts.Chain(ScriptGroup::Default);
            fold(chain.empty() ? 0 : chain.front());
        }
        return line;
    }

    const icu::UnicodeString& _text;
    std::size_t _base = 0;
    const FontSet& _fonts;
    TextMeasurer& _measurer;
    const LayoutParams& _params;
    BidiPtr _bidi;
    bool _bidiOk = false;
    bool _rtl = false;
    // Set by Itemize and read by Breaks to pick the line break locale.
    bool _japanese = false;
    std::vector<Segment> _segments;
};

}  // namespace

// Always produces at least one line: empty text gives one empty line, and a final '\n' adds
// another after the text.
TextBlock LayoutText(std::string_view utf8, const FontSet& fonts, TextMeasurer& measurer, const LayoutParams& params) {
    TextBlock block;
    icu::UnicodeString all =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    std::int32_t start = 0;
    std::size_t base = 0;
    bool first = true;
    while (true) {
        std::int32_t newline = all.indexOf(static_cast<char16_t>('\n'), start);
        std::int32_t end = newline < 0 ? all.length() : newline;
        icu::UnicodeString paragraph(all, start, end - start);
        ParagraphLayout layout(paragraph, base, fonts, measurer, params);
        std::string bytes;
        paragraph.toUTF8String(bytes);
        // In "é\nb" the first paragraph takes two bytes, so the second starts at byte 3.
        base += bytes.size() + 1;  // and the '\n'
        if (first) block.rtl = layout.Rtl();
        first = false;
        layout.AppendLines(block);
        if (newline < 0) break;
        start = newline + 1;
    }
    for (const TextLine& line : block.lines) {
        block.width = std::max(block.width, line.width);
        block.height += line.height;
    }
    return block;
}

// Clips [begin, end) to each run's byte range. Both ends should fall on character boundaries,
// because the run's text is cut at those bytes.
std::vector<TextBox> RangeBoxes(const TextBlock& block, TextMeasurer& measurer, std::size_t begin, std::size_t end) {
    std::vector<TextBox> boxes;
    int top = 0;
    for (std::size_t l = 0; l < block.lines.size(); ++l) {
        const TextLine& line = block.lines[l];
        for (const TextRun& run : line.runs) {
            std::size_t from = std::max(begin, run.begin), to = std::min(end, run.end);
            if (from >= to) continue;
            TextBox box;
            box.line = l;
            box.top = top;
            box.height = line.height;
            box.begin = from;
            box.end = to;
            box.text = run.text.substr(from - run.begin, to - from);
            box.style = run.style;
            // The width of the run's text that logically precedes the box.
            int before = from > run.begin ? measurer.Advance(run.style, run.text.substr(0, from - run.begin)) : 0;
            box.width = to - from == run.text.size() ? run.width : measurer.Advance(run.style, box.text);
            // For a run at x 10 that is 100 wide, with 30 before a box of 20, the box starts at 40
            // left to right, but at 60 right to left.
            box.x = run.style.rtl ? run.x + run.width - before - box.width : run.x + before;
            boxes.push_back(std::move(box));
        }
        // Added for lines without a box too, so later boxes keep their place in the block.
        top += line.height;
    }
    return boxes;
}

}  // namespace Engine
