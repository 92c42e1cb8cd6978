// The real fonts' metrics through SDL_ttf, with no window and no renderer:
// for the renderer's best fit and for the content checker. Opens TTF itself
// when nothing has. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <utility>

#include "engine/ui/text_fit.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class TtfTextMeasure : public TextMeasure {
public:
    TtfTextMeasure(std::filesystem::path regular, std::filesystem::path bold);
    ~TtfTextMeasure() override;
    TtfTextMeasure(const TtfTextMeasure&) = delete;
    TtfTextMeasure& operator=(const TtfTextMeasure&) = delete;

    bool Usable();  // false when the fonts cannot be opened
    int LineWidth(std::string_view line, int pixelSize, bool bold) override;
    int LineHeight(int pixelSize, bool bold) override;
    int LineSkip(int pixelSize, bool bold) override;

private:
    TTF_Font* Font(int pixelSize, bool bold);

    std::filesystem::path _regular;
    std::filesystem::path _bold;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    bool _openedTtf = false;
};

}  // namespace Engine
