/*
 * Measures text by laying it out in an SdlTextCache that has no renderer and reading the resulting
 * block's size, over a font pool either borrowed or owned.
 */
#include "engine/render/sdl_text_measure.h"

#include <SDL_ttf.h>

#include <string>

#include "engine/render/sdl_font_pool.h"
#include "engine/render/sdl_text_cache.h"

namespace Engine {

TtfTextMeasure::TtfTextMeasure(FontSet fonts) {
    // TTF_Init returns 0 on success, so the flag is set only when this object's own call succeeded
    // and the destructor owes a TTF_Quit.
    if (!TTF_WasInit()) _openedTtf = TTF_Init() == 0;
    _ownFonts = std::make_unique<SdlFontPool>(std::move(fonts));
    // Laying out opens fonts and never draws, so no renderer is needed.
    _layout = std::make_unique<SdlTextCache>(nullptr, *_ownFonts);
}

TtfTextMeasure::TtfTextMeasure(SdlFontPool& fonts) : _layout(std::make_unique<SdlTextCache>(nullptr, fonts)) {}

TtfTextMeasure::~TtfTextMeasure() {
    // The layout refers to the pool, so it goes first; the owned pool goes before TTF_Quit.
    _layout.reset();
    _ownFonts.reset();
    if (_openedTtf) TTF_Quit();
}

bool TtfTextMeasure::Usable() { return TTF_WasInit() && _layout->Layout("Ag", 40, false, 0).height > 0; }

int TtfTextMeasure::LineWidth(std::string_view line, int pixelSize, bool bold) {
    if (line.empty() || pixelSize <= 0) return 0;
    return _layout->Layout(std::string(line), pixelSize, bold, 0).width;
}

int TtfTextMeasure::LineHeight(int pixelSize, bool bold) {
    int height = _layout->Layout("Ag", pixelSize, bold, 0).height;
    return height > 0 ? height : pixelSize;
}

int TtfTextMeasure::LineSkip(int pixelSize, bool bold) {
    // Two lines minus one leaves the distance between baselines.
    int skip = _layout->Layout("Ag\nAg", pixelSize, bold, 0).height - LineHeight(pixelSize, bold);
    return skip > 0 ? skip : pixelSize;
}

}  // namespace Engine
