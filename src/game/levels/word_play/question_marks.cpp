/*
 * Turns text with inline marks into plain text and then into an ordered list of word pieces.
 * ParseMarks strips the marks and notes where each one's text lies in the plain string;
 * SplitPieces keeps those ranges whole and divides the text between them at line breaks found by
 * ICU. Positions in both results are UTF-8 byte offsets into MarkedText::plain, not into the
 * marked source. SplitPieces relies on the marks being in text order without overlap, as
 * ParseMarks produces them.
 */
#include "game/levels/word_play/question_marks.h"

#include <cstdint>

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

namespace Resources::Scripts::Levels::WordPlay {
namespace {

std::size_t NextOffset(const std::string& s, std::size_t at) {
    std::int32_t i = static_cast<std::int32_t>(at);
    U8_FWD_1(s.data(), i, static_cast<std::int32_t>(s.size()));
    return static_cast<std::size_t>(i);
}

// Needs `at` above 0; it steps back over a whole code point, so a trim never cuts a character in
// two.
std::size_t PreviousOffset(const std::string& s, std::size_t at) {
    std::int32_t i = static_cast<std::int32_t>(at);
    U8_BACK_1(reinterpret_cast<const std::uint8_t*>(s.data()), 0, i);
    return static_cast<std::size_t>(i);
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

MarkedText ParseMarks(std::string_view text) {
    MarkedText out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '{') {
            out.plain += text[i++];
            continue;
        }
        std::size_t colon = i + 1;
        while (colon < text.size() && IsIdChar(text[colon])) ++colon;
        // The search starts at the colon, so the first '}' after the id ends the mark, and a '{'
        // inside its text is kept as plain text.
        std::size_t close = text.find('}', colon);
        std::string problem;
        if (colon == i + 1 || colon >= text.size() || text[colon] != ':') {
            problem = "'{' at byte " + std::to_string(i) + " is not followed by an id and ':'";
        } else if (close == std::string_view::npos) {
            problem = "'{' at byte " + std::to_string(i) + " has no closing '}'";
        } else if (close == colon + 1) {
            problem = "the mark at byte " + std::to_string(i) + " has no text";
        }
        if (!problem.empty()) {
            // The first problem is the one reported. The '{' is then copied as ordinary text and
            // parsing goes on from the next byte, so later marks are still found.
            if (out.error.empty()) out.error = problem;
            out.plain += text[i++];
            continue;
        }
        // For "{a:word}" at the start, colon is 2 and close is 7: the id is "a", plain gains
        // "word", and the piece spans 0 to 4.
        MarkedPiece piece;
        piece.id = std::string(text.substr(i + 1, colon - i - 1));
        piece.begin = out.plain.size();
        out.plain += text.substr(colon + 1, close - colon - 1);
        piece.end = out.plain.size();
        out.marks.push_back(std::move(piece));
        i = close + 1;
    }
    return out;
}

std::vector<MarkedPiece> SplitPieces(const MarkedText& text) {
    const std::string& s = text.plain;
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())));
    // Word ends where a line may break: after the spaces in most languages,
    // between characters in Japanese (strict, as the labels break it).
    bool japanese = false;
    // A single Han, Hiragana or Katakana character switches the whole text to the Japanese rules.
    for (std::int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(u.char32At(i), &status);
        if (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA) japanese = true;
    }
    std::vector<std::size_t> breaks;  // UTF-8 offsets
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale(japanese ? "ja@lb=strict" : "en@lb=strict"), status));
    // If ICU gives no iterator, the end of the text remains the sole break, and each stretch
    // between marks becomes one piece.
    if (it && U_SUCCESS(status)) {
        it->setText(u);
        for (std::int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
            // ICU counts UTF-16 units, so the length of the head in UTF-8 gives the byte offset.
            // This holds for valid UTF-8, where the round trip keeps the length.
            std::string head;
            u.tempSubString(0, p).toUTF8String(head);
            breaks.push_back(head.size());
        }
    }
    breaks.push_back(s.size());

    std::vector<MarkedPiece> pieces;
    auto isSpace = [&](std::size_t at) {
        std::int32_t i = static_cast<std::int32_t>(at);
        UChar32 c = 0;
        U8_NEXT(s.data(), i, static_cast<std::int32_t>(s.size()), c);
        return c < 0 || u_isUWhiteSpace(c);
    };
    // Adds the words of one unmarked stretch. In "Is {a:this} it?" the plain breaks are 3, 8 and
    // 11: the stretch 0 to 3 gives "Is", the mark follows as its own piece, and the stretch from 7
    // drops a lone space, then gives "it?".
    auto words = [&](std::size_t from, std::size_t to) {
        std::size_t start = from;
        for (std::size_t b : breaks) {
            if (b <= start) continue;
            // A break beyond the stretch is cut back to its end, so a word that touches a mark
            // stops there.
            std::size_t end = std::min(b, to);
            // Spaces around a word belong to no piece.
            std::size_t a = start, z = end;
            while (a < z && isSpace(a)) a = NextOffset(s, a);
            while (z > a && isSpace(PreviousOffset(s, z))) z = PreviousOffset(s, z);
            if (a < z) pieces.push_back({"", a, z});
            start = end;
            if (end >= to) break;
        }
    };
    std::size_t at = 0;
    for (const MarkedPiece& mark : text.marks) {
        words(at, mark.begin);
        pieces.push_back(mark);
        at = mark.end;
    }
    words(at, s.size());
    return pieces;
}

}  // namespace Resources::Scripts::Levels::WordPlay
