// The script of every character of a text, with Common and Inherited ones
// (spaces, digits, punctuation, combining marks) given the script of the text
// around them: the character before, else the first one after. That is what
// decides which fallback chain draws them, so the digits of an Arabic
// sentence are drawn and shaped with it. Used by the layout and the glyph check.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <unicode/unistr.h>

#include "engine/text/font_set.h"

namespace Engine {

struct ScriptedChar {
    char32_t c = 0;
    std::int32_t index = 0;   // UTF-16 offset in the text
    std::int32_t length = 1;  // UTF-16 units
    int script = 0;           // resolved UScriptCode
    ScriptGroup group = ScriptGroup::Default;
    bool inherited = false;   // a combining mark or joiner: drawn with the character before it
};

std::vector<ScriptedChar> ResolveScripts(const icu::UnicodeString& text);
std::vector<ScriptedChar> ResolveScripts(std::string_view utf8);

// Controls, format characters (joiners, direction marks, soft hyphens) and
// variation selectors: a font need not have them.
bool NeedsNoGlyph(char32_t c);

}  // namespace Engine
