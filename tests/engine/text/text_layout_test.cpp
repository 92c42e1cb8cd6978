// The layout of labels with the game's own fonts, shaped by HarfBuzz: the
// direction and glyph forms of an Arabic line, and where lines break in
// Japanese, German, Russian and Turkish.
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unicode/unistr.h>

#include "engine/text/hb_shaper.h"
#include "support/harness.h"

namespace Engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& p : fonts.Problems()) ADD_FAILURE() << p;
    }
    TextBlock Lay(const std::string& text, int wrap, bool bold = false) {
        return LayoutText(text, fonts, shaper, {PixelSize, bold, wrap});
    }
    static std::string LineText(const TextLine& line) {
        std::string out;
        for (const TextRun& r : line.runs) out += r.text + "|";
        return out;
    }
    // The line's characters in logical order: its runs' texts read by direction.
    static std::u32string Logical(const TextLine& line) {
        std::u32string out;
        std::vector<const TextRun*> runs;
        for (const TextRun& r : line.runs) runs.push_back(&r);
        if (line.rtl) std::reverse(runs.begin(), runs.end());
        for (const TextRun* r : runs) out += ToU32(r->text);
        return out;
    }
    static std::u32string ToU32(const std::string& utf8) {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
        std::u32string out;
        for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) out += static_cast<char32_t>(u.char32At(i));
        return out;
    }

    static constexpr int PixelSize = 40;
    FontSet fonts = FontSet::Standard(ContentDir());
    HbShaper shaper{fonts};
};

TEST_F(TextLayoutTest, AnArabicLineRunsRightToLeftWithNumbersAndLatinInTheirOwnDirection) {
    // "How old is the house 12 in riddlebox?"
    TextBlock block = Lay("كم عمر بيت 12 في riddlebox؟", 0);
    ASSERT_EQ(block.lines.size(), 1u);
    const TextLine& line = block.lines[0];
    EXPECT_TRUE(block.rtl);
    EXPECT_TRUE(line.rtl);
    struct Expected {
        const char* text;
        bool rtl;
        const char* script;
    };
    // Left to right on screen: the question mark ends the sentence on the left.
    const Expected expected[] = {{"؟", true, "Latn"},          {"riddlebox", false, "Latn"}, {" في ", true, "Arab"},
                                 {"12", false, "Arab"},        {"كم عمر بيت ", true, "Arab"}};
    ASSERT_EQ(line.runs.size(), std::size(expected)) << LineText(line);
    int x = 0;
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(line.runs[i].text, expected[i].text);
        EXPECT_EQ(line.runs[i].style.rtl, expected[i].rtl);
        EXPECT_EQ(line.runs[i].style.script, expected[i].script);
        EXPECT_EQ(line.runs[i].x, x) << "runs sit side by side";
        EXPECT_GT(line.runs[i].width, 0);
        x += line.runs[i].width;
    }
    EXPECT_EQ(fonts.Faces()[static_cast<std::size_t>(line.runs[4].style.face)].name, "Noto Sans Arabic UI");
    EXPECT_EQ(fonts.Faces()[static_cast<std::size_t>(line.runs[1].style.face)].name, "DejaVu Sans");

    // The Arabic run shaped as it is drawn: glyphs left to right, so the last
    // letter comes first, each letter in its joined form.
    const TextRun& arabic = line.runs[4];
    std::vector<ShapedGlyph> glyphs = shaper.Shape(arabic.style, arabic.text);
    ASSERT_FALSE(glyphs.empty());
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        EXPECT_LT(glyphs[i].cluster, glyphs[i - 1].cluster) << "right to left: clusters fall from left to right";
    }
    for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph, 0u) << "a box at byte " << g.cluster;
    auto glyphAt = [&](std::size_t byte) {
        for (const ShapedGlyph& g : glyphs) {
            if (g.cluster == byte) return g.glyph;
        }
        return 0u;
    };
    const std::string text = arabic.text;
    const std::size_t house = text.find("بيت");
    ASSERT_NE(house, std::string::npos);
    struct Form {
        std::size_t byte;
        char32_t isolated;
        char32_t joined;  // the presentation form the font maps to the same glyph
        const char* name;
    };
    const Form forms[] = {{house, U'\u0628', U'\uFE91', "beh, initial"},
                          {house + 2, U'\u064A', U'\uFEF4', "yeh, medial"},
                          {house + 4, U'\u062A', U'\uFE96', "teh, final"}};
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        unsigned shaped = glyphAt(f.byte);
        EXPECT_EQ(shaped, shaper.NominalGlyph(arabic.style.face, false, f.joined));
        EXPECT_NE(shaped, shaper.NominalGlyph(arabic.style.face, false, f.isolated)) << "drawn unjoined";
    }
}

TEST_F(TextLayoutTest, JapaneseBreaksBetweenCharactersButNeverBeforeClosingMarksOrSmallKana) {
    // "Today is a little test." in brackets, then "a long sound" with the prolonged mark.
    const std::string text = "「きょうは、ちょっとしたテストです。」ラーメンとチョコレートがすきです。";
    const std::u32string noLineStart = U"」』）、。！？ぁぃぅぇぉっゃゅょァィゥェォッャュョー";
    const std::u32string noLineEnd = U"「『（";
    int lines = 0;
    for (int chars = 2; chars <= 12; ++chars) {
        const int wrap = chars * PixelSize + PixelSize / 2;
        SCOPED_TRACE("wrap " + std::to_string(wrap));
        TextBlock block = Lay(text, wrap);
        std::u32string joined;
        for (const TextLine& line : block.lines) {
            std::u32string chars32 = Logical(line);
            ASSERT_FALSE(chars32.empty());
            EXPECT_EQ(noLineStart.find(chars32.front()), std::u32string::npos) << LineText(line);
            EXPECT_EQ(noLineEnd.find(chars32.back()), std::u32string::npos) << LineText(line);
            EXPECT_LE(line.width, wrap + 2 * PixelSize) << "a kept pair may overhang, never more";
            joined += chars32;
        }
        EXPECT_EQ(joined, ToU32(text)) << "every character on some line, once, in order";
        lines += static_cast<int>(block.lines.size());
    }
    EXPECT_GT(lines, 11 * 3) << "text without spaces still wraps";
}

TEST_F(TextLayoutTest, GermanRussianAndTurkishBreakAtSpacesAndAfterHyphens) {
    const char* texts[] = {"Ein Rätsel-Spaß für Groß und Klein, Straßenbahn-Haltestelle",
                           "Сколько месяцев в году имеют двадцать восемь дней? Северо-запад",
                           "Hangi ağırlık daha fazla: bir kilo tüy mü, bir kilo demir mi? Güney-doğu"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (int wrap : {340, 480, 700}) {
            TextBlock block = Lay(text, wrap);
            EXPECT_GT(block.lines.size(), 1u);
            std::u32string all = ToU32(text);
            std::size_t at = 0;
            for (std::size_t i = 0; i < block.lines.size(); ++i) {
                std::u32string line = Logical(block.lines[i]);
                EXPECT_LE(block.lines[i].width, wrap) << "wrap " << wrap;
                ASSERT_EQ(all.compare(at, line.size(), line), 0);
                at += line.size();
                while (at < all.size() && all[at] == U' ') ++at;  // the spaces a break swallowed
                if (i + 1 < block.lines.size()) {
                    char32_t last = line.back(), before = all[at - 1];
                    EXPECT_TRUE(last == U'-' || before == U' ') << "broke inside a word at wrap " << wrap;
                }
            }
            EXPECT_EQ(at, all.size());
        }
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineBreaksBetweenLetters) {
    TextBlock block = Lay("Donaudampfschifffahrtsgesellschaft", 200);
    ASSERT_GT(block.lines.size(), 2u);
    for (const TextLine& line : block.lines) EXPECT_LE(line.width, 200);
    EXPECT_EQ(Lay("", 200).lines.size(), 1u) << "an empty label is one empty line";
    EXPECT_EQ(Lay("a\n\nb", 0).lines.size(), 3u) << "every newline starts a line";
}

TEST_F(TextLayoutTest, TextWithoutStrongCharactersStaysLeftToRight) {
    TextBlock number = Lay("+1", 0);
    EXPECT_FALSE(number.rtl);
    ASSERT_EQ(number.lines[0].runs.size(), 1u);
    EXPECT_EQ(number.lines[0].runs[0].text, "+1");
    TextBlock latinFirst = Lay("riddlebox: لعبة ألغاز", 0);
    EXPECT_FALSE(latinFirst.rtl) << "the first strong character decides";
    EXPECT_TRUE(Lay("1. عدّ الأشهر", 0).rtl);
}

TEST_F(TextLayoutTest, EachScriptFindsAFontThatHasIt) {
    const char* texts[] = {"Straße Ğğİış Привет ёЁ", "日本語のテキスト、「かぎかっこ」ー。", "العربية ١٢٣ ؟،",
                           "Rätsel… «quotes» – dash"};
    for (const char* text : texts) {
        EXPECT_TRUE(MissingGlyphs(text, fonts, false).empty()) << text;
        EXPECT_TRUE(MissingGlyphs(text, fonts, true).empty()) << text << " in bold";
    }
    // An Egyptian hieroglyph and a Yi syllable: no font here has them.
    std::vector<char32_t> missing = MissingGlyphs("ok \U00013000 \uA000 \U00013000", fonts, false);
    EXPECT_EQ(missing, (std::vector<char32_t>{0x13000, 0xA000}));
    EXPECT_TRUE(MissingGlyphs("zero\u200Dwidth\u200Ejoin\u00AD", fonts, false).empty());
}

// Word and letter boxes: where a stretch of the text is drawn, for pieces of
// a question the player taps or drags.
TEST_F(TextLayoutTest, RangeBoxesFindWordsOnTheirLineInEveryDirection) {
    struct Case {
        const char* name;
        std::string text;
        std::string piece;
        int wrap;
        std::size_t line;
    };
    constexpr std::size_t Last = 99;
    const Case cases[] = {
        {"Latin, second line", "give the cat\nthe fish now", "fish", 0, 1},
        {"Latin, wrapped: the last line", "give the hungry cat the fish", "fish", 300, Last},
        {"Arabic, right to left", "أعطِ القطة السمكة الآن", "السمكة", 0, 0},
        {"Japanese, no spaces", "ねこにさかなをあげて", "さかな", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBlock block = Lay(c.text, c.wrap);
        const std::size_t at = c.text.find(c.piece);
        std::vector<TextBox> boxes = RangeBoxes(block, shaper, at, at + c.piece.size());
        ASSERT_EQ(boxes.size(), 1u);
        const TextBox& box = boxes[0];
        const std::size_t line = c.line == Last ? block.lines.size() - 1 : c.line;
        EXPECT_EQ(box.text, c.piece);
        EXPECT_EQ(box.line, line);
        if (c.line == Last) {
            EXPECT_GT(line, 0u) << "it wrapped";
        }
        int top = 0;
        for (std::size_t l = 0; l < line; ++l) top += block.lines[l].height;
        EXPECT_EQ(box.top, top);
        // The piece shaped alone has the box's width, and the box lies inside its line.
        EXPECT_EQ(box.width, shaper.Advance(box.style, c.piece));
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, block.lines[line].width);
    }

    // Right to left the first word is on the right and the last on the left.
    const std::string arabic = "أعطِ القطة السمكة الآن";
    TextBlock block = Lay(arabic, 0);
    std::vector<TextBox> first = RangeBoxes(block, shaper, 0, arabic.find(' '));
    std::vector<TextBox> last = RangeBoxes(block, shaper, arabic.rfind(' ') + 1, arabic.size());
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    // Within a pixel or two: a word shaped alone is not quite its joined width.
    EXPECT_NEAR(first[0].x + first[0].width, block.lines[0].width, 2) << "the first word ends the line on the right";
    EXPECT_NEAR(last[0].x, 0, 2) << "the last word starts it on the left";

    // A stretch across two lines gives one box a line; nothing for an empty one.
    const std::string two = "one two\nthree";
    std::vector<TextBox> across = RangeBoxes(Lay(two, 0), shaper, two.find("two"), two.size());
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(across[0].text, "two");
    EXPECT_EQ(across[1].text, "three");
    EXPECT_TRUE(RangeBoxes(Lay(two, 0), shaper, 3, 3).empty());
}

}  // namespace
}  // namespace Engine
