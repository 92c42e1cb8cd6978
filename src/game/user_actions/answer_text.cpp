/*
 * Builds the comparison form of an answer by decoding UTF-8, normalising it, replacing digits one
 * code point at a time and encoding the result again.
 */
#include "game/user_actions/answer_text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Resources::Scripts::UserActions {

std::string AnswerForm(std::string_view utf8) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString folded = nfkc->normalize(text, status);
        // If ICU fails, the text stays unnormalised, but its digits are still replaced below.
        if (U_SUCCESS(status)) text = folded;
    }
    icu::UnicodeString digits;
    // Steps by whole code points, so a digit stored as a surrogate pair is read as one character.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 c = text.char32At(i);
        // For "٦" the digit value is 6, and U'0' + 6 gives "6".
        if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER) c = U'0' + u_charDigitValue(c);
        digits.append(c);
    }
    std::string out;
    digits.toUTF8String(out);
    return out;
}

bool SameAnswer(std::string_view given, std::string_view expected) {
    return given == expected || AnswerForm(given) == AnswerForm(expected);
}

}  // namespace Resources::Scripts::UserActions
