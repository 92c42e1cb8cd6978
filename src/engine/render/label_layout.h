// The layout of a label's text without drawing it, for components that take
// a label apart (the words of a question the player taps or drags). Shaped by
// HarfBuzz from the game's own fonts, the same engine SDL_ttf draws with, so
// headless tests and the game see the same boxes; a hinted drawn run may be a
// pixel or so wider than measured here.
// One per runtime, made on first use from the content folder's fonts. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/math.h"
#include "engine/text/text_layout.h"

namespace Engine {

class Runtime;
class HbShaper;

class LabelLayout {
public:
    explicit LabelLayout(FontSet fonts);
    ~LabelLayout();
    LabelLayout(const LabelLayout&) = delete;
    LabelLayout& operator=(const LabelLayout&) = delete;

    // The runtime's layout, made from its assets' fonts when first asked for.
    static LabelLayout& Of(Runtime& runtime);

    TextBlock Layout(std::string_view utf8, int pixelSize, bool bold, int wrapWidth);
    // The largest size from maxSize down to minSize at which the text fits the
    // box (wrapped at its width when wrap); minSize when none does.
    int FitSize(std::string_view utf8, int maxSize, int minSize, bool bold, bool wrap, Vector2 box);
    std::vector<TextBox> Boxes(const TextBlock& block, std::size_t begin, std::size_t end);

private:
    FontSet _fonts;
    std::unique_ptr<HbShaper> _shaper;
};

}  // namespace Engine
