// The fonts of a FontSet opened with SDL_ttf, shared by everything on the main
// thread that draws or measures labels. Each font file is mapped (or read) into
// memory once and kept for the pool's life, so loading a glyph never goes back
// to the file, and a face and weight keeps a few pixel sizes open at once,
// each with its own glyph cache: resizing a font (TTF_SetFontSize) flushes its
// cache, and best-fit labels try many sizes. Every open size holds its face's
// tables again (200 KB for DejaVu Sans, 400 KB for the CJK face), so a size
// past the few takes over the least recently used one by resizing it, which
// costs a sixth to an eighth of opening another.
// Main thread only; TTF_Init must have run, and TTF_Quit waits for the pool's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_set.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class SdlFontPool {
public:
    // Open sizes per face and weight; a size asked for past them takes over
    // the least recently used one. Two hold a playthrough within 2 MB of one
    // font per face and weight (four: 4 MB in Japanese).
    static constexpr std::size_t DefaultSizesPerFont = 2;

    explicit SdlFontPool(FontSet fonts, std::size_t sizesPerFont = DefaultSizesPerFont);
    ~SdlFontPool();
    SdlFontPool(const SdlFontPool&) = delete;
    SdlFontPool& operator=(const SdlFontPool&) = delete;

    // The face in the weight at the size, hinted and emboldened as labels draw
    // it; valid until the next call (which may resize it). nullptr when the
    // face's file cannot be read or opened, reported once per file.
    TTF_Font* Font(int face, bool bold, int pixelSize);
    const FontSet& Fonts() const { return _fonts; }
    // Fonts open now, at all sizes.
    std::size_t OpenFonts() const;

private:
    struct Sized {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        std::uint64_t used = 0;  // the pool's call count when last asked for
    };
    class FileBytes;
    // The file's bytes, read on first use; nullptr (reported) when it cannot be read.
    FileBytes* Bytes(const std::string& file);
    TTF_Font* Open(int face, bool bold, int pixelSize);

    FontSet _fonts;
    std::size_t _sizesPerFont;
    std::map<std::string, std::unique_ptr<FileBytes>> _files;  // null: cannot be read
    std::vector<std::vector<Sized>> _open;                     // per face * 2 + bold; closed before the files go
    std::uint64_t _calls = 0;
};

}  // namespace Engine
