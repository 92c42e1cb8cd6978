// Sprite textures of one SDL renderer. PNG sprites are decoded once; SVG
// sprites are rasterised at the pixel size they are drawn at (rounded up to a
// few steps, so an animated scale does not rasterise every frame) and kept
// per sprite and size. Bounded: the least recently used textures go first.
// Main thread only; the renderer must outlive the cache.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/sprite.h"
#include "engine/render/lru_cache.h"
#include "engine/render/uniform_centre.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;   // texture pixels
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: what it covers need not be drawn
    UniformCentre centre;  // where it is one colour around its middle
};

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The sprite as a texture for drawing about widthPx x heightPx output
    // pixels; nullptr (logged once per sprite) when the file cannot be read.
    const SpriteTexture* Get(const SpriteRef& sprite, float widthPx, float heightPx);
    std::size_t Size() const { return _textures.Size(); }
    std::size_t Bytes() const { return _textures.Cost(); }
    // Releases the textures of every sprite not in `sprites`.
    void KeepOnly(const std::unordered_set<const Sprite*>& sprites);

private:
    struct Key {
        const Sprite* sprite;
        int width;  // 0 for a decoded bitmap
        int height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Sprite> owner;  // a freed sprite's address may come back as another sprite
        SpriteTexture texture;
    };

    SDL_Renderer* _renderer;
    LruCache<Key, Entry, KeyHash> _textures;
    std::unordered_map<std::string, std::string> _svgText;  // file -> its bytes
    std::unordered_map<std::string, bool> _reported;
};

}  // namespace Engine
