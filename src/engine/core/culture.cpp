/*
 * Keeps one normalized locale code and hands it to ICU for upper-casing. Codes pass through
 * Normalize both when stored and when named by a caller, so either source follows the same rules.
 * Number formatting and the digit test do not read the stored code.
 */
#include "engine/core/culture.h"

#include <cstdlib>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Engine {
namespace {

std::string& CurrentCode() {
    static std::string code = "en_US";
    return code;
}

std::string Normalize(std::string code) {
    // "de_DE.UTF-8@euro" is cut at the first "." to "de_DE"; with neither mark the whole code
    // stays.
    code = code.substr(0, code.find_first_of(".@"));
    for (char& c : code) {
        if (c == '-') c = '_';
    }
    if (code.empty() || code == "C" || code == "POSIX") {
        return "en_US";
    }
    return code;
}

}  // namespace

void Culture::SetCurrent(const std::string& localeCode) { CurrentCode() = Normalize(localeCode); }

std::string Culture::Current() { return CurrentCode(); }

void Culture::InitFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to "" counts as unset. One holding "C" ends the search, so LC_ALL=C gives
        // "en_US" even beside LANG=de_DE.
        if (value != nullptr && *value != '\0') {
            SetCurrent(value);
            return;
        }
    }
    SetCurrent("");
}

std::string Culture::ToUpper(std::string_view utf8) { return ToUpper(utf8, CurrentCode()); }

std::string Culture::ToUpper(std::string_view utf8, const std::string& localeCode) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string out;
    text.toUpper(icu::Locale(Normalize(localeCode).c_str())).toUTF8String(out);
    return out;
}

std::string Culture::FormatInt(int value) { return std::to_string(value); }

bool Culture::IsDecimalDigit(std::string_view utf8Character) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8Character.data());
    const int32_t length = static_cast<int32_t>(utf8Character.size());
    int32_t i = 0;
    UChar32 c = 0;
    // Must come before U8_NEXT, which reads a byte without checking that there is one.
    if (length == 0) return false;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT moves i past one character and makes c negative on malformed input. For "12" i stops
    // at 1 of 2, so the text is refused.
    return i == length && c >= 0 && u_isdigit(c);
}

}  // namespace Engine
