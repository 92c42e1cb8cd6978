/*
 * Gives each character a script in one pass over the UTF-16 text, carrying the last real script
 * forward, and then maps the scripts to font groups.
 */
#include "engine/text/script_runs.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace Engine {

std::vector<ScriptedChar> ResolveScripts(const icu::UnicodeString& text) {
    std::vector<ScriptedChar> out;
    int pendingFrom = 0;  // first character still waiting for a real script
    int last = USCRIPT_COMMON;
    for (std::int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        // Steps by code point, so a surrogate pair becomes one entry of length 2.
        std::int32_t next = text.moveIndex32(i, 1);
        UErrorCode status = U_ZERO_ERROR;
        int script = uscript_getScript(c, &status);
        ScriptedChar sc;
        sc.c = static_cast<char32_t>(c);
        sc.index = i;
        sc.length = next - i;
        // The layout keeps flagged characters on the face of the character before them.
        sc.inherited = script == USCRIPT_INHERITED || c == 0x200C || c == 0x200D;
        if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) {
            sc.script = last;
        } else {
            sc.script = script;
            // True only for the first real script: in "12 ab" the digits and the space become
            // Latin when the "a" is reached.
            if (last == USCRIPT_COMMON) {
                // The text so far had no script of its own: it takes this one.
                for (std::size_t k = static_cast<std::size_t>(pendingFrom); k < out.size(); ++k) out[k].script = script;
            }
            last = script;
            pendingFrom = static_cast<int>(out.size()) + 1;
        }
        out.push_back(sc);
        i = next;
    }
    // Done last, because the backfill above can still change earlier scripts.
    for (ScriptedChar& sc : out) sc.group = GroupOfScript(sc.script);
    return out;
}

std::vector<ScriptedChar> ResolveScripts(std::string_view utf8) {
    // Indexes in the result count UTF-16 units, not bytes of the input.
    return ResolveScripts(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size()))));
}

bool NeedsNoGlyph(char32_t c) {
    auto type = u_charType(static_cast<UChar32>(c));
    if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR) {
        return true;
    }
    // Variation selectors are categorised as nonspacing marks, so the test above does not catch
    // them.
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace Engine
