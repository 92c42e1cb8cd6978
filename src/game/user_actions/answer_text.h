// The form in which the answer checkers compare a label with an expected
// text. A player may type with any keyboard: a Japanese input method gives
// full-width digits ("６０"), an Arabic one Arabic-Indic digits ("٦٠"). Both
// sides are brought to Unicode compatibility form (NFKC: full-width and
// half-width forms, ligatures and presentation forms become their plain
// characters) and every decimal digit of any script becomes its ASCII digit.
// Nothing else is folded: case, blanks and punctuation still count, so
// "four" differs from "Four" and " 4" from "4", and Turkish dotless "ı" stays
// a letter of its own. Malformed UTF-8 reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace Resources::Scripts::UserActions {

std::string AnswerForm(std::string_view utf8);

// True when the two texts have the same answer form.
bool SameAnswer(std::string_view given, std::string_view expected);

}  // namespace Resources::Scripts::UserActions
