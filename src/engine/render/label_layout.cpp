/*
 * Layout, size fitting and range boxes all go through one font set and one shaper; Of stores the
 * pair as a runtime service so later calls reuse it.
 */
#include "engine/render/label_layout.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/scene/runtime.h"
#include "engine/text/hb_shaper.h"

namespace Engine {

// The shaper takes the member, not the parameter already moved from, so _fonts must stay declared
// before _shaper.
LabelLayout::LabelLayout(FontSet fonts) : _fonts(std::move(fonts)), _shaper(std::make_unique<HbShaper>(_fonts)) {}

LabelLayout::~LabelLayout() = default;

LabelLayout& LabelLayout::Of(Runtime& runtime) {
    if (LabelLayout* layout = runtime.Service<LabelLayout>()) return *layout;
    Assets* assets = runtime.GetAssets();
    auto layout = std::make_shared<LabelLayout>(FontSet::Standard(assets ? assets->Root() : std::filesystem::path{}));
    runtime.SetService<LabelLayout>(layout);
    return *layout;
}

TextBlock LabelLayout::Layout(std::string_view utf8, int pixelSize, bool bold, int wrapWidth) {
    return LayoutText(utf8, _fonts, *_shaper, {std::max(pixelSize, 1), bold, std::max(wrapWidth, 0)});
}

int LabelLayout::FitSize(std::string_view utf8, int maxSize, int minSize, bool bold, bool wrap, Vector2 box) {
    minSize = std::min(minSize, maxSize);
    // Tries each size downwards but never measures minSize: from 40 to 38 it lays out 40 and 39,
    // then returns 38 even if that overflows.
    for (int size = maxSize; size > minSize; --size) {
        TextBlock block = Layout(utf8, size, bold, wrap ? static_cast<int>(box.x) : 0);
        if (block.width <= box.x && block.height <= box.y) return size;
    }
    return minSize;
}

std::vector<TextBox> LabelLayout::Boxes(const TextBlock& block, std::size_t begin, std::size_t end) {
    return RangeBoxes(block, *_shaper, begin, end);
}

}  // namespace Engine
