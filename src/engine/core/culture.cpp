#include "engine/core/culture.h"

#include <cstdlib>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Engine {
namespace {

std::string& CurrentCode() {
    static std::string code = "en_US";
    return code;
}

std::string Normalize(std::string code) {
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
        if (value != nullptr && *value != '\0') {
            SetCurrent(value);
            return;
        }
    }
    SetCurrent("");
}

std::string Culture::ToUpper(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string out;
    text.toUpper(icu::Locale(CurrentCode().c_str())).toUTF8String(out);
    return out;
}

std::string Culture::FormatInt(int value) { return std::to_string(value); }

}  // namespace Engine
