// The device's culture: which locale upper-cases the level captions, and the
// invariant decimal format of the counters. The culture starts as "en_US";
// start-up calls InitFromEnvironment (or SetCurrent) before the first scene.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Culture {
public:
    // Takes a POSIX-style code ("de_DE", "tr_TR", "en", "pt-BR"); a codeset
    // (".UTF-8") and modifier ("@euro") are dropped, "-" becomes "_", and
    // "C", "POSIX" or "" mean "en_US".
    static void SetCurrent(const std::string& localeCode);
    static std::string Current();
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG, as SetCurrent takes it.
    static void InitFromEnvironment();

    // Full Unicode upper-casing by the current culture's rules: "ß" gives "SS",
    // "i" gives "İ" under Turkish. Malformed UTF-8 comes out as U+FFFD.
    static std::string ToUpper(std::string_view utf8);
    // The same by the rules of the named language or locale ("tr", "de_DE"),
    // whatever the device culture: a Turkish text gives "İ" for "i" anywhere.
    static std::string ToUpper(std::string_view utf8, const std::string& localeCode);
    // Plain decimal with a minus sign and no grouping, whatever the culture.
    static std::string FormatInt(int value);
    // True when the text is one decimal digit of any script: "7", the
    // full-width "７", the Arabic-Indic "٧".
    static bool IsDecimalDigit(std::string_view utf8Character);
};

}  // namespace Engine
