#include "engine/render/sdl_text_measure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Engine {
namespace {
constexpr int MaxPixelSize = 512;  // as the label cache draws
}

TtfTextMeasure::TtfTextMeasure(std::filesystem::path regular, std::filesystem::path bold)
    : _regular(std::move(regular)), _bold(std::move(bold)) {
    if (!TTF_WasInit()) _openedTtf = TTF_Init() == 0;
}

TtfTextMeasure::~TtfTextMeasure() {
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (_openedTtf) TTF_Quit();
}

TTF_Font* TtfTextMeasure::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const std::filesystem::path& file = bold ? _bold : _regular;
    TTF_Font* font = TTF_WasInit() ? TTF_OpenFont(file.string().c_str(), pixelSize) : nullptr;
    if (!font && _fonts.empty()) Log::Error("Cannot open font " + file.string() + " to measure texts");
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // as the labels are drawn
    _fonts[key] = font;
    return font;
}

bool TtfTextMeasure::Usable() { return Font(40, false) && Font(40, true); }

int TtfTextMeasure::LineWidth(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || line.empty()) return 0;
    int w = 0, h = 0;
    std::string text(line);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TtfTextMeasure::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontHeight(font) : pixelSize;
}

int TtfTextMeasure::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace Engine
