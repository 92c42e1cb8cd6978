#include "engine/render/sdl_font_pool.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define RB_MAP_FONTS 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace Engine {
namespace {

// Once per file: its labels stay blank, and the fix is the same either way.
void ReportFont(const char* what, const std::string& file, const std::string& why) {
    Log::Error(std::string(what) + " font " + file + ": " + why + "; its labels are not drawn (run scripts/install-deps.sh)");
}

}  // namespace

// A font file's bytes for the pool's life. Mapped where it can be, so that only
// the pages glyphs are loaded from take memory, and those are the page cache's
// to reclaim (the CJK face's file is 6 MB); read whole elsewhere.
class SdlFontPool::FileBytes {
public:
    // false with `error` set when the file cannot be read.
    bool Load(const std::string& file, std::string& error) {
#ifdef RB_MAP_FONTS
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_size > 0) {
                void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (map != MAP_FAILED) {
                    ::close(fd);
                    _mapped = map;
                    _size = static_cast<std::size_t>(st.st_size);
                    return true;
                }
            }
            ::close(fd);
        } else {
            error = std::strerror(errno);
            return false;
        }
#endif
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) {
            error = SDL_GetError();
            return false;
        }
        Sint64 size = SDL_RWsize(rw);
        if (size > 0) {
            _copy.resize(static_cast<std::size_t>(size));
            if (SDL_RWread(rw, _copy.data(), 1, _copy.size()) != _copy.size()) _copy.clear();
        }
        SDL_RWclose(rw);
        if (_copy.empty()) {
            error = size == 0 ? "the file is empty" : "a short read";
            return false;
        }
        _size = _copy.size();
        return true;
    }

    ~FileBytes() {
#ifdef RB_MAP_FONTS
        if (_mapped) ::munmap(_mapped, _size);
#endif
    }

    bool broken = false;  // read, but SDL_ttf cannot open it (reported)

    const void* Data() const { return _mapped ? _mapped : static_cast<const void*>(_copy.data()); }
    std::size_t Size() const { return _size; }

private:
    void* _mapped = nullptr;
    std::vector<unsigned char> _copy;
    std::size_t _size = 0;
};

SdlFontPool::SdlFontPool(FontSet fonts, std::size_t sizesPerFont)
    : _fonts(std::move(fonts)), _sizesPerFont(std::max<std::size_t>(sizesPerFont, 1)), _open(_fonts.Faces().size() * 2) {
    for (const std::string& problem : _fonts.Problems()) Log::Error("Text: " + problem);
}

SdlFontPool::~SdlFontPool() {
    for (std::vector<Sized>& sizes : _open) {
        for (Sized& s : sizes) TTF_CloseFont(s.font);
    }
}

std::size_t SdlFontPool::OpenFonts() const {
    std::size_t n = 0;
    for (const std::vector<Sized>& sizes : _open) n += sizes.size();
    return n;
}

SdlFontPool::FileBytes* SdlFontPool::Bytes(const std::string& file) {
    if (auto it = _files.find(file); it != _files.end()) return it->second.get();
    auto bytes = std::make_unique<FileBytes>();
    std::string error = "no file for this face";
    if (file.empty() || !bytes->Load(file, error)) {
        ReportFont("Cannot read", file, error);
        bytes.reset();
    }
    return (_files[file] = std::move(bytes)).get();
}

TTF_Font* SdlFontPool::Font(int face, bool bold, int pixelSize) {
    const std::size_t slot = static_cast<std::size_t>(face) * 2 + (bold ? 1 : 0);
    if (face < 0 || slot >= _open.size()) return nullptr;
    ++_calls;
    std::vector<Sized>& sizes = _open[slot];
    Sized* oldest = nullptr;
    for (Sized& s : sizes) {
        if (s.pixelSize == pixelSize) {
            s.used = _calls;
            return s.font;
        }
        if (!oldest || s.used < oldest->used) oldest = &s;
    }
    if (oldest && sizes.size() >= _sizesPerFont && TTF_SetFontSize(oldest->font, pixelSize) == 0) {
        oldest->pixelSize = pixelSize;
        oldest->used = _calls;
        return oldest->font;
    }
    TTF_Font* font = Open(face, bold, pixelSize);
    if (font) sizes.push_back({font, pixelSize, _calls});
    return font;
}

TTF_Font* SdlFontPool::Open(int face, bool bold, int pixelSize) {
    const std::string file = _fonts.File(face, bold).string();
    FileBytes* bytes = Bytes(file);
    if (!bytes || bytes->broken) return nullptr;
    // The font owns its stream (closing the font closes it), the pool the bytes under it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->Data(), static_cast<int>(bytes->Size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        ReportFont("Cannot open", file, TTF_GetError());
        bytes->broken = true;  // not tried again, nor reported again; other sizes may still use the bytes
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (bold && _fonts.SyntheticBold(face)) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

}  // namespace Engine
