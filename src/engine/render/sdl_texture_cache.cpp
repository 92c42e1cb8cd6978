#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/render/sdl_uniform_centre.h"

namespace Engine {
namespace {

// A scene change keeps only what the next scene can draw (KeepOnly); this
// bounds one scene. The levels 1-20 hold 1.5 to 2.2 MB of sprite textures at
// 720 x 1280 each: the bound leaves room for a window ten times that size.
constexpr std::size_t MaxTextures = 512;
constexpr std::size_t MaxTextureBytes = std::size_t{24} << 20;

bool IsSvg(const Sprite& sprite) {
    std::string ext = sprite.File().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Rounds a drawn size up to the next of a few steps, so that sizes a little
// apart share one raster.
int RasterStep(float px) {
    int n = std::max(1, static_cast<int>(std::ceil(px)));
    int step = n <= 64 ? 4 : (n <= 256 ? 16 : 64);
    return std::min(4096, (n + step - 1) / step * step);
}

// Whether no pixel lets what lies below show through.
bool Opaque(SDL_Surface* surface) {
    const Uint32 alpha = surface->format->Amask;
    if (alpha == 0) return true;
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alpha) != alpha) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

std::size_t SdlTextureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    return h ^ (static_cast<std::size_t>(k.width) * 73856093u) ^ (static_cast<std::size_t>(k.height) * 19349663u);
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer)
    : _renderer(renderer), _textures(MaxTextures, MaxTextureBytes, [](Entry& e) {
          if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
      }) {}

SdlTextureCache::~SdlTextureCache() = default;

void SdlTextureCache::KeepOnly(const std::unordered_set<const Sprite*>& sprites) {
    _textures.EraseIf([&](const Key& key, const Entry&) { return !sprites.contains(key.sprite); });
}

const SpriteTexture* SdlTextureCache::Get(const SpriteRef& sprite, float widthPx, float heightPx) {
    if (!sprite) return nullptr;
    bool svg = IsSvg(*sprite);
    Key key{sprite.get(), 0, 0};
    if (svg) {
        // Keep the sprite's aspect: the rasteriser fits the picture inside the size asked.
        float aspect = sprite->Height() > 0 ? static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height()) : 1;
        float w = std::max(widthPx, heightPx * aspect);
        key.width = RasterStep(w);
        key.height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(key.width) / aspect)));
    }
    if (Entry* e = _textures.Find(key)) {
        if (e->owner.lock() == sprite) return &e->texture;
    }

    SDL_Surface* surface = nullptr;
    std::string file = sprite->File().string();
    FrameTrace::Note("texture decode " + file);
    if (svg) {
        auto it = _svgText.find(file);
        if (it == _svgText.end()) {
            std::ifstream in(sprite->File(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            it = _svgText.emplace(file, ss.str()).first;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
        if (rw) surface = IMG_LoadSizedSVG_RW(rw, key.width, key.height);
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (!surface) {
        if (!_reported[file]) Log::Error("Cannot draw sprite " + file + ": " + IMG_GetError());
        _reported[file] = true;
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    int w = surface->w, h = surface->h;
    const bool opaque = Opaque(surface);
    UniformCentre centre = UniformCentreOf(surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        if (!_reported[file]) Log::Error("Cannot make a texture of sprite " + file + ": " + SDL_GetError());
        _reported[file] = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Linear filtering where the renderer offers it: sprites are drawn rotated and scaled.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry entry{sprite, {texture, w, h, opaque, std::move(centre)}};
    return &_textures.Insert(key, std::move(entry), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4).texture;
}

}  // namespace Engine
