/*
 * Chooses the font face that can draw a character. The constructor reads the code points covered
 * by each face's regular and bold files, using HarfBuzz, and later lookups use only those ranges
 * in memory. A chain per script group gives the order in which faces are tried: FaceFor walks it
 * and asks Has about each face. MissingGlyphs runs this over a whole text to find what no face in
 * the chain covers.
 */
#include "engine/text/font_set.h"

#include <algorithm>

#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/text/script_runs.h"

namespace Engine {
namespace {

const std::filesystem::path DebianFonts = "/usr/share/fonts";

std::filesystem::path Pick(const std::filesystem::path& contentRoot, const std::filesystem::path& debian) {
    // A file of the same name under the content root's fonts folder wins. The system path is
    // returned unchecked; if it is absent too, the constructor records a problem.
    std::filesystem::path shipped = contentRoot / "fonts" / debian.filename();
    std::error_code ec;
    return std::filesystem::exists(shipped, ec) ? shipped : debian;
}

// Appends inclusive ranges in ascending order, which the binary search in Has relies on. A font
// that opens but maps no characters also counts as a failure.
bool ReadCoverage(const std::filesystem::path& file, std::vector<std::pair<char32_t, char32_t>>& out) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.string().c_str());
    if (!blob) return false;
    hb_face_t* face = hb_face_create(blob, 0);
    hb_set_t* set = hb_set_create();
    hb_face_collect_unicodes(face, set);
    // The invalid value makes HarfBuzz start before the first range; each call then continues from
    // last.
    hb_codepoint_t first = HB_SET_VALUE_INVALID, last = HB_SET_VALUE_INVALID;
    while (hb_set_next_range(set, &first, &last)) out.emplace_back(first, last);
    hb_set_destroy(set);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return !out.empty();
}

}  // namespace

ScriptGroup GroupOfScript(int icuScript) {
    switch (icuScript) {
        case USCRIPT_ARABIC: return ScriptGroup::Arabic;
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_JAPANESE: return ScriptGroup::Japanese;
        default: return ScriptGroup::Default;
    }
}

FontSet::FontSet(std::vector<FontFace> faces, Chains chains) : _faces(std::move(faces)), _chains(std::move(chains)) {
    _coverage.resize(_faces.size());
    for (std::size_t i = 0; i < _faces.size(); ++i) {
        for (int weight = 0; weight < 2; ++weight) {
            bool bold = weight == 1;
            if (bold && _faces[i].bold.empty()) {
                // The regular weight is read first, so its ranges are ready to copy. An unreadable
                // regular file is thus reported once, not again for bold.
                _coverage[i][1] = _coverage[i][0];
                continue;
            }
            const std::filesystem::path& file = bold ? _faces[i].bold : _faces[i].regular;
            // Failure does not stop construction: the ranges stay empty, Has answers false and the
            // chain moves on to its next face.
            if (!ReadCoverage(file, _coverage[i][static_cast<std::size_t>(weight)])) {
                _problems.push_back("cannot read the font " + file.string() + " (" + _faces[i].name +
                                    "); run scripts/install-deps.sh");
            }
        }
    }
    for (auto& chain : _chains) {
        std::erase_if(chain, [&](int face) { return face < 0 || static_cast<std::size_t>(face) >= _faces.size(); });
    }
}

FontSet FontSet::Standard(const std::filesystem::path& contentRoot) {
    const std::filesystem::path dejavu = DebianFonts / "truetype/dejavu";
    const std::filesystem::path noto = DebianFonts / "truetype/noto";
    const std::filesystem::path ipa = DebianFonts / "opentype/ipafont-gothic";
    std::vector<FontFace> faces{
        {"DejaVu Sans", Pick(contentRoot, dejavu / "DejaVuSans.ttf"), Pick(contentRoot, dejavu / "DejaVuSans-Bold.ttf")},
        {"Noto Sans Arabic UI", Pick(contentRoot, noto / "NotoSansArabicUI-Regular.ttf"),
         Pick(contentRoot, noto / "NotoSansArabicUI-Bold.ttf")},
        // IPA fonts come in one weight.
        {"IPAPGothic", Pick(contentRoot, ipa / "ipagp.ttf"), {}},
    };
    Chains chains;
    // The numbers are positions in faces above, so reordering that list means changing the chains
    // too. Default tries 0, then 2, then 1.
    chains[static_cast<std::size_t>(ScriptGroup::Default)] = {0, 2, 1};
    chains[static_cast<std::size_t>(ScriptGroup::Arabic)] = {1, 0};
    chains[static_cast<std::size_t>(ScriptGroup::Japanese)] = {2, 0};
    return FontSet(std::move(faces), std::move(chains));
}

const std::filesystem::path& FontSet::File(int face, bool bold) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::filesystem::path none;
    if (face < 0 || static_cast<std::size_t>(face) >= _faces.size()) return none;
    const FontFace& f = _faces[static_cast<std::size_t>(face)];
    return bold && !f.bold.empty() ? f.bold : f.regular;
}

// True in the case where File answers a bold request with the regular file; false for an index out
// of range.
bool FontSet::SyntheticBold(int face) const {
    return face >= 0 && static_cast<std::size_t>(face) < _faces.size() &&
           _faces[static_cast<std::size_t>(face)].bold.empty();
}

bool FontSet::Has(int face, bool bold, char32_t c) const {
    if (face < 0 || static_cast<std::size_t>(face) >= _coverage.size()) return false;
    const Coverage& ranges = _coverage[static_cast<std::size_t>(face)][bold ? 1 : 0];
    // Finds the first range starting after c, so only the one before it can hold c. With 20-7E and
    // A0-FF in hex, 90 stops at the second range, and the first ends at 7E: not covered.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                               [](char32_t v, const std::pair<char32_t, char32_t>& r) { return v < r.first; });
    return it != ranges.begin() && c <= std::prev(it)->second;
}

int FontSet::FaceFor(char32_t c, ScriptGroup group, bool bold) const {
    for (int face : Chain(group)) {
        if (Has(face, bold, c)) return face;
    }
    // Not a valid index; Has and File accept it and answer false and an empty path.
    return -1;
}

std::vector<char32_t> MissingGlyphs(std::string_view utf8, const FontSet& fonts, bool bold) {
    std::vector<char32_t> missing;
    for (const ScriptedChar& sc : ResolveScripts(utf8)) {
        char32_t c = sc.c;
        if (NeedsNoGlyph(c)) continue;
        if (fonts.FaceFor(c, sc.group, bold) >= 0) continue;
        // Keeps each character once, in order of first appearance, even if it is missing under
        // several script groups.
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

}  // namespace Engine
