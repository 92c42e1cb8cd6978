// Rendered labels of one SDL renderer: fonts opened per pixel size and
// weight, and one texture per string, pixel size, weight, wrap width and
// alignment, bounded like the sprite textures. Labels are rendered white and
// tinted when drawn, so a colour change costs no new texture.
// Main thread only; TTF_Init must have run, and the renderer must outlive the cache.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/lru_cache.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class SdlTextCache {
public:
    // regular and bold: the font files for the two weights.
    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // wrapWidthPx 0: break lines only at '\n'. nullptr when nothing can be drawn.
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidthPx, HorizontalAlign align);
    std::size_t Size() const { return _textures.Size(); }

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        int wrap;
        HorizontalAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* _renderer;
    std::filesystem::path _regular;
    std::filesystem::path _bold;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    LruCache<Key, TextTexture, KeyHash> _textures;
    bool _reported = false;
};

}  // namespace Engine
