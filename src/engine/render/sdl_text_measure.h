// The real fonts' metrics through SDL_ttf, with no window and no renderer:
// for the renderer's best fit and for the content checker. A line is laid
// out as the labels are drawn (bidi runs, each run in the font of its
// script's chain, shaped), so a fit measured here is the fit on screen.
// Shares the drawing backend's font pool, or opens its own (and TTF itself
// when nothing has). Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/text/font_set.h"
#include "engine/ui/text_fit.h"

namespace Engine {

class SdlFontPool;
class SdlTextCache;

class TtfTextMeasure : public TextMeasure {
public:
    explicit TtfTextMeasure(FontSet fonts);
    // Measures with `fonts`, which must outlive it.
    explicit TtfTextMeasure(SdlFontPool& fonts);
    ~TtfTextMeasure() override;
    TtfTextMeasure(const TtfTextMeasure&) = delete;
    TtfTextMeasure& operator=(const TtfTextMeasure&) = delete;

    bool Usable();  // false when the first font cannot be opened
    int LineWidth(std::string_view line, int pixelSize, bool bold) override;
    int LineHeight(int pixelSize, bool bold) override;
    int LineSkip(int pixelSize, bool bold) override;

private:
    bool _openedTtf = false;  // before the layout's fonts open, after they close
    std::unique_ptr<SdlFontPool> _ownFonts;
    std::unique_ptr<SdlTextCache> _layout;
};

}  // namespace Engine
