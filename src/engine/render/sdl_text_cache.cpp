#include "engine/render/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {
namespace {
constexpr std::size_t MaxLabels = 1024;
constexpr std::size_t MaxLabelBytes = std::size_t{64} << 20;
constexpr int MaxPixelSize = 512;
}  // namespace

std::size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h ^= static_cast<std::size_t>(k.pixelSize) * 2654435761u + static_cast<std::size_t>(k.wrap) * 40503u;
    return h ^ (k.bold ? 0x9e3779b9u : 0) ^ (static_cast<std::size_t>(k.align) << 7);
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold)
    : _renderer(renderer),
      _regular(std::move(regular)),
      _bold(std::move(bold)),
      _textures(MaxLabels, MaxLabelBytes, [](TextTexture& t) {
          if (t.texture) SDL_DestroyTexture(t.texture);
      }) {}

SdlTextCache::~SdlTextCache() {
    _textures.Clear();
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* SdlTextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::filesystem::path& file = bold ? _bold : _regular;
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font && !_reported) {
        Log::Error("Cannot open font " + file.string() + ": " + TTF_GetError() + "; labels are not drawn");
        _reported = true;
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts[key] = font;
    return font;
}

const TextTexture* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidthPx,
                                     HorizontalAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, MaxPixelSize);
    Key key{text, pixelSize, bold, std::max(wrapWidthPx, 0), align};
    if (TextTexture* t = _textures.Find(key)) return t;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == HorizontalAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HorizontalAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                     : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(key.wrap));
    if (!surface) return nullptr;  // e.g. only spaces: nothing to see
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    TextTexture out{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &_textures.Insert(key, out, static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
}

}  // namespace Engine
