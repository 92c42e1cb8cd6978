// Rendered labels of one SDL renderer. A label is laid out by the engine's
// text layout (bidi, script runs, line breaks: engine/text/text_layout.h),
// measured with SDL_ttf in the fonts of a shared pool, and each run is shaped
// and drawn by SDL_ttf's HarfBuzz with the run's direction and script, in the
// font its fallback chain picked, on a shared baseline. One texture per string, pixel size,
// weight, wrap width and alignment, bounded like the sprite textures. Labels
// are rendered white and tinted when drawn, so a colour change costs no new
// texture.
// Main thread only; TTF_Init must have run, and the renderer and the pool must outlive the cache.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/draw_list.h"
#include "engine/render/lru_cache.h"
#include "engine/render/sdl_font_pool.h"
#include "engine/text/text_layout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    HorizontalAlign align = HorizontalAlign::Left;  // Start resolved to Left or Right
    std::uint64_t drawnInScene = 0;                 // the cache's scene count when last asked for
    std::uint64_t drawnInFrame = 0;                 // the cache's frame count when last asked for
    bool ahead = false;                             // readied for the next scene, not drawn since
};

class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* renderer, SdlFontPool& fonts);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // wrapWidthPx 0: break lines only at '\n'. nullptr when nothing can be drawn.
    // `ahead`: asked for ahead of the scene that draws it (kept as it is until then).
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidthPx, HorizontalAlign align,
                           bool ahead = false);
    // Before each drawn frame: a label that scales (a dialog popping in) is
    // rendered at every size it passes, and the sizes it left are let go as
    // soon as a later frame draws it at a new one.
    void BeginFrame() { ++_frame; }
    // The layout Get draws, as SDL_ttf measures it.
    TextBlock Layout(const std::string& text, int pixelSize, bool bold, int wrapWidthPx);
    std::size_t Size() const { return _textures.Size(); }
    std::size_t Bytes() const { return _textures.Cost(); }
    // At a scene change: releases the labels of every text not in `texts`, and
    // those not asked for since the last change.
    void KeepOnly(const std::unordered_set<std::string>& texts);
    const FontSet& Fonts() const { return _pool.Fonts(); }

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
    class Measurer;
    // The pool's font with the run's direction and script set; valid until the next font is asked for.
    TTF_Font* Prepared(const RunStyle& style);
    // Releases the other sizes (and wrap widths) of key's text that no frame since the last BeginFrame drew.
    void DropSizesLeftBehind(const Key& key);

    SDL_Renderer* _renderer;
    SdlFontPool& _pool;
    std::unique_ptr<Measurer> _measurer;
    LruCache<Key, TextTexture, KeyHash> _textures;
    std::uint64_t _scene = 0;  // KeepOnly calls so far
    std::uint64_t _frame = 0;  // BeginFrame calls so far
};

}  // namespace Engine
