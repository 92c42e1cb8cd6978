/*
 * Walks the JSON files under three content folders and reports, through the caller's callback, the
 * texts with characters that the fonts cannot draw. CheckGlyphs first passes on the font set's own
 * problems, then hands each parsed file to one Walker, whose fault count runs on from file to
 * file; the result is the sum of both counts. The Walker keeps references to the font set and the
 * callback, so both must outlive it.
 */
#include "engine/app/glyph_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/json_read.h"

namespace Engine {
namespace {

// The error_code forms keep a missing folder from throwing: the iterator starts at its end and the
// list is empty. An error while stepping on ends the walk with the files found so far.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& root, const char* folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the reports in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string CodePoints(const std::vector<char32_t>& missing) {
    std::string out;
    for (char32_t c : missing) {
        // "U+", at most eight hex digits and the terminator take 11 bytes, so 16 hold any
        // char32_t.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
        out += (out.empty() ? "" : ", ") + std::string(buffer);
    }
    return out;
}

class Walker {
public:
    Walker(const FontSet& fonts, const std::function<void(const std::string&)>& fault) : _fonts(fonts), _fault(fault) {}

    // allStrings: every string is a text (localization files); else only the
    // members named "text" (labels in scenes and prefabs).
    void Walk(const nlohmann::json& value, const std::string& where, bool allStrings, const std::string& member) {
        if (value.is_object()) {
            // The child's own key replaces `member`, so the "text" test sees the nearest enclosing
            // name.
            for (const auto& [key, child] : value.items()) Walk(child, where + "." + key, allStrings, key);
        } else if (value.is_array()) {
            // Elements keep the array's name: in a scene, {"text": ["a", "b"]} has both strings
            // checked, as ".text[0]" and ".text[1]".
            for (std::size_t i = 0; i < value.size(); ++i) Walk(value[i], where + "[" + std::to_string(i) + "]", allStrings, member);
        } else if (value.is_string() && (allStrings || member == "text")) {
            Check(value.get_ref<const std::string&>(), where);
        }
    }

    int Faults() const { return _faults; }

private:
    void Check(const std::string& text, const std::string& where) {
        // Asks once for each weight and merges the answers, so a character missing in both is
        // named once.
        std::vector<char32_t> missing = MissingGlyphs(text, _fonts, false);
        for (char32_t c : MissingGlyphs(text, _fonts, true)) {
            if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
        }
        if (missing.empty()) return;
        // Counts texts, not characters: three missing characters in one string are one fault.
        ++_faults;
        _fault(where + ": no font draws " + CodePoints(missing) + " in \"" + text.substr(0, 60) +
               "\" (would show as a box; change the text or add a font to its script's chain in font_set.cpp)");
    }

    const FontSet& _fonts;
    const std::function<void(const std::string&)>& _fault;
    int _faults = 0;
};

}  // namespace

int CheckGlyphs(const std::filesystem::path& contentRoot, const FontSet& fonts,
                const std::function<void(const std::string&)>& fault) {
    int faults = 0;
    for (const std::string& problem : fonts.Problems()) {
        fault("fonts: " + problem);
        ++faults;
    }
    Walker walker(fonts, fault);
    for (const char* folder : {"Localization", "scenes", "prefabs"}) {
        const bool allStrings = std::string(folder) == "Localization";
        for (const std::filesystem::path& file : JsonFiles(contentRoot, folder)) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json parsed;
            if (!JsonRead::Parse(text.str(), parsed)) continue;  // reported as bad JSON by the rest of the check
            std::error_code ec;
            walker.Walk(parsed, std::filesystem::relative(file, contentRoot, ec).generic_string(), allStrings, "");
        }
    }
    return faults + walker.Faults();
}

}  // namespace Engine
