/*
 * Shapes text with HarfBuzz and turns the result into glyphs, widths and line metrics. Shaping,
 * glyph lookup and metrics get their font from Open, which keeps what it opened in _open; Advance
 * sums what Shape returns. HarfBuzz works in font units here, and pixel values come from
 * multiplying by pixelSize / upem. A font that cannot be opened gives no glyphs, zero widths and
 * zero metrics instead of an error.
 */
#include "engine/text/hb_shaper.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

namespace Engine {

// Owns one reference to each HarfBuzz object, so it must not be copied: a copy would release them
// twice. Members stay null when the file could not be opened.
struct HbShaper::Font {
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    unsigned upem = 1000;
    ~Font() {
        if (font) hb_font_destroy(font);
        if (face) hb_face_destroy(face);
        if (blob) hb_blob_destroy(blob);
    }
};

// Only the reference is kept, so the FontSet must outlive the shaper.
HbShaper::HbShaper(const FontSet& fonts) : _fonts(fonts) {}
// Defined here because destroying the map's unique_ptrs needs the complete Font type.
HbShaper::~HbShaper() = default;

// Returns null when the face has no usable file. The failure is stored too, so the file is tried
// once. A returned pointer stays valid as long as the shaper, since entries are not erased.
HbShaper::Font* HbShaper::Open(int face, bool bold) {
    auto key = std::make_pair(face, bold);
    if (auto it = _open.find(key); it != _open.end()) return it->second.get();
    auto f = std::make_unique<Font>();
    const std::filesystem::path& file = _fonts.File(face, bold);
    f->blob = file.empty() ? nullptr : hb_blob_create_from_file_or_fail(file.string().c_str());
    if (f->blob) {
        f->face = hb_face_create(f->blob, 0);
        // At least 1, because callers divide by it.
        f->upem = std::max(1u, hb_face_get_upem(f->face));
        f->font = hb_font_create(f->face);
        // Font units throughout; callers scale to pixels.
        hb_font_set_scale(f->font, static_cast<int>(f->upem), static_cast<int>(f->upem));
    }
    Font* raw = f->font ? f.get() : nullptr;
    _open[key] = raw ? std::move(f) : nullptr;
    return raw;
}

std::vector<ShapedGlyph> HbShaper::Shape(const RunStyle& style, std::string_view utf8) {
    std::vector<ShapedGlyph> out;
    Font* f = Open(style.face, style.bold);
    if (!f || utf8.empty()) return out;
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_set_direction(buffer, style.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(style.script.c_str(), -1));
    hb_buffer_guess_segment_properties(buffer);  // the language; direction and script stay as set
    hb_shape(f->font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // With 2048 units per em at 16 pixels the scale is 1/128: an advance of 1024 units is 8
    // pixels, stored as 512.
    double scale = static_cast<double>(style.pixelSize) / f->upem;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = static_cast<int>(std::lround(pos[i].x_advance * scale * 64));
        char name[64] = {};
        hb_font_get_glyph_name(f->font, g.glyph, name, sizeof name);
        g.name = name;
        out.push_back(std::move(g));
    }
    hb_buffer_destroy(buffer);
    return out;
}

unsigned HbShaper::NominalGlyph(int face, bool bold, char32_t c) {
    Font* f = Open(face, bold);
    hb_codepoint_t glyph = 0;
    return f && hb_font_get_nominal_glyph(f->font, c, &glyph) ? glyph : 0;
}

// Rounds once, after summing in 64ths of a pixel. Three advances of 538 make 1614, which gives 25
// pixels; rounding each first would give 24.
int HbShaper::Advance(const RunStyle& style, std::string_view utf8) {
    long total = 0;
    for (const ShapedGlyph& g : Shape(style, utf8)) total += g.advance;
    return static_cast<int>((total + 32) / 64);
}

FontMetrics HbShaper::Metrics(int face, bool bold, int pixelSize) {
    FontMetrics m;
    Font* f = Open(face, bold);
    if (!f) return m;
    hb_font_extents_t e{};
    hb_font_get_h_extents(f->font, &e);
    double scale = static_cast<double>(pixelSize) / f->upem;
    m.ascent = static_cast<int>(std::ceil(e.ascender * scale));
    // HarfBuzz reports the descender as negative, hence the minus. Rounding up can make ascent
    // plus descent exceed lineSkip: 910 and -210 of 1000 units at 16 pixels give 15 and 4, but a
    // skip of 18.
    m.descent = static_cast<int>(std::ceil(-e.descender * scale));
    m.lineSkip = static_cast<int>(std::lround((e.ascender - e.descender + e.line_gap) * scale));
    return m;
}

}  // namespace Engine
