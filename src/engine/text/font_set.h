// The fonts labels are drawn with, and which of them draws a character. Each
// script group has a fallback chain: Latin, Cyrillic and everything else
// start with DejaVu Sans, Arabic with Noto Sans Arabic UI, Japanese with IPA
// P Gothic, and every chain ends in the others, so a character one font
// lacks is taken by the next that has it. Only a character no font of its
// chain has is drawn as a box; the content check reports those texts.
//
// Coverage is read from each file's character map once, when the set is
// made; after that the set is a plain value, safe to copy and to read from
// any thread.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class ScriptGroup : std::uint8_t { Default, Arabic, Japanese };
constexpr std::size_t ScriptGroupCount = 3;

// The group whose chain draws a character of this ICU script code
// (UScriptCode); Common and Inherited characters take their neighbours' group
// before this is asked.
ScriptGroup GroupOfScript(int icuScript);

struct FontFace {
    std::string name;
    std::filesystem::path regular;
    // Empty: bold labels embolden the regular outlines.
    std::filesystem::path bold;
};

class FontSet {
public:
    using Chains = std::array<std::vector<int>, ScriptGroupCount>;

    FontSet() = default;
    // chains: per group, indexes into faces, first choice first. Files that
    // cannot be read cover nothing and are listed by Problems().
    FontSet(std::vector<FontFace> faces, Chains chains);

    // The game's fonts: a file under content/fonts/ with the same name wins,
    // else the one Debian installs (scripts/install-deps.sh).
    static FontSet Standard(const std::filesystem::path& contentRoot);

    const std::vector<FontFace>& Faces() const { return _faces; }
    const std::vector<int>& Chain(ScriptGroup group) const { return _chains[static_cast<std::size_t>(group)]; }
    // The file a face is drawn from in a weight, and whether bold is emboldened.
    const std::filesystem::path& File(int face, bool bold) const;
    bool SyntheticBold(int face) const;

    bool Has(int face, bool bold, char32_t c) const;
    // The first face of the group's chain that has the character; -1 when none does.
    int FaceFor(char32_t c, ScriptGroup group, bool bold) const;
    // "cannot read /usr/share/fonts/...: ..." for every file that gave no coverage.
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    // Sorted, disjoint [first, last] ranges of covered code points.
    using Coverage = std::vector<std::pair<char32_t, char32_t>>;
    std::vector<FontFace> _faces;
    Chains _chains;
    std::vector<std::array<Coverage, 2>> _coverage;  // per face: regular, bold
    std::vector<std::string> _problems;
};

// Every character of the UTF-8 text that no font of its chain has, in text
// order, each once. Controls, spaces of width zero and joiners need no glyph.
std::vector<char32_t> MissingGlyphs(std::string_view utf8, const FontSet& fonts, bool bold);

}  // namespace Engine
