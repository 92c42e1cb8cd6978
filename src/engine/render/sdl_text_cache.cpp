#include "engine/render/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"

namespace Engine {
namespace {
// Bounds one scene's labels (KeepOnly empties the cache of the last one's):
// the levels 1-20 hold 0.5 to 1.2 MB of them at 720 x 1280.
constexpr std::size_t MaxLabels = 1024;
constexpr std::size_t MaxLabelBytes = std::size_t{12} << 20;
constexpr int MaxPixelSize = 512;

// The start of a label for the frame log, cut on a character boundary.
std::string Abridged(const std::string& text) {
    constexpr std::size_t Shown = 24;
    if (text.size() <= Shown) return text;
    std::size_t end = Shown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

// Lays the run's coverage over the label's: the runs are white, so only
// alpha matters, and taking the larger keeps touching glyphs whole.
void Composite(SDL_Surface* run, SDL_Surface* label, int x, int y) {
    SDL_Surface* src = run->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? run
                           : SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return;
    SDL_LockSurface(src);
    SDL_LockSurface(label);
    for (int row = 0; row < src->h; ++row) {
        int ly = y + row;
        if (ly < 0 || ly >= label->h) continue;
        const Uint32* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(label->pixels) + ly * label->pitch);
        for (int col = 0; col < src->w; ++col) {
            int lx = x + col;
            if (lx < 0 || lx >= label->w) continue;
            Uint32 a = std::max(from[col] >> 24, to[lx] >> 24);
            to[lx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(label);
    SDL_UnlockSurface(src);
    if (src != run) SDL_FreeSurface(src);
}

}  // namespace

class SdlTextCache::Measurer : public TextMeasurer {
public:
    explicit Measurer(SdlTextCache& cache) : _cache(cache) {}

    int Advance(const RunStyle& style, std::string_view utf8) override {
        TTF_Font* font = _cache.Prepared(style);
        int w = 0, h = 0;
        std::string text(utf8);
        if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    FontMetrics Metrics(int face, bool bold, int pixelSize) override {
        TTF_Font* font = _cache._pool.Font(face, bold, pixelSize);
        if (!font) return {pixelSize, 0, pixelSize};
        return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
    }

private:
    SdlTextCache& _cache;
};

std::size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h ^= static_cast<std::size_t>(k.pixelSize) * 2654435761u + static_cast<std::size_t>(k.wrap) * 40503u;
    return h ^ (k.bold ? 0x9e3779b9u : 0) ^ (static_cast<std::size_t>(k.align) << 7);
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontPool& fonts)
    : _renderer(renderer),
      _pool(fonts),
      _measurer(std::make_unique<Measurer>(*this)),
      _textures(MaxLabels, MaxLabelBytes, [](TextTexture& t) {
          if (t.texture) SDL_DestroyTexture(t.texture);
      }) {}

SdlTextCache::~SdlTextCache() { _textures.Clear(); }

TTF_Font* SdlTextCache::Prepared(const RunStyle& style) {
    TTF_Font* font = _pool.Font(style.face, style.bold, style.pixelSize);
    if (!font) return nullptr;
    TTF_SetFontDirection(font, style.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, style.script.c_str());
    return font;
}

TextBlock SdlTextCache::Layout(const std::string& text, int pixelSize, bool bold, int wrapWidthPx) {
    LayoutParams params{std::min(pixelSize, MaxPixelSize), bold, std::max(wrapWidthPx, 0)};
    return LayoutText(text, _pool.Fonts(), *_measurer, params);
}

void SdlTextCache::KeepOnly(const std::unordered_set<std::string>& texts) {
    // A label drawn at sizes it no longer has (a caption that scaled in) goes
    // too: only what the last scene drew, and only texts the next one shows.
    _textures.EraseIf([&](const Key& key, const TextTexture& label) {
        return label.drawnInScene != _scene || !texts.contains(key.text);
    });
    ++_scene;
}

void SdlTextCache::DropSizesLeftBehind(const Key& key) {
    // Only a miss gets here, so key itself is not in the cache. Two labels of
    // one text at two sizes drawn in the same frame both stay;
    // what was readied for the next scene stays until that scene draws it.
    _textures.EraseIf([&](const Key& k, const TextTexture& label) {
        // A wrapped label's wrap width scales with it too.
        return k.text == key.text && k.bold == key.bold && k.align == key.align && !label.ahead &&
               label.drawnInFrame != _frame;
    });
}

const TextTexture* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidthPx,
                                     HorizontalAlign align, bool ahead) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, MaxPixelSize);
    Key key{text, pixelSize, bold, std::max(wrapWidthPx, 0), align};
    if (TextTexture* t = _textures.Find(key)) {
        t->drawnInScene = _scene;
        if (ahead) {
            t->ahead = true;
        } else {
            t->drawnInFrame = _frame;
            t->ahead = false;
        }
        return t;
    }
    if (!ahead) DropSizesLeftBehind(key);
    if (FrameTrace::Enabled()) FrameTrace::Note("label render \"" + Abridged(text) + "\"");

    TextBlock block = Layout(text, pixelSize, bold, key.wrap);
    if (block.width <= 0 || block.height <= 0) return nullptr;  // e.g. only spaces: nothing to see
    if (align == HorizontalAlign::Start) align = block.rtl ? HorizontalAlign::Right : HorizontalAlign::Left;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    SDL_Color white{255, 255, 255, 255};
    int top = 0;
    for (const TextLine& line : block.lines) {
        int left = align == HorizontalAlign::Left     ? 0
                   : align == HorizontalAlign::Center ? (block.width - line.width) / 2
                                                      : block.width - line.width;
        for (const TextRun& run : line.runs) {
            TTF_Font* font = Prepared(run.style);
            SDL_Surface* drawn = font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), white) : nullptr;
            if (!drawn) continue;  // a run of spaces
            Composite(drawn, surface, left + run.x, top + line.ascent - TTF_FontAscent(font));
            SDL_FreeSurface(drawn);
        }
        top += line.height;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    TextTexture out{texture, surface->w, surface->h, align, _scene, _frame, ahead};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &_textures.Insert(key, out, static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
}

}  // namespace Engine
