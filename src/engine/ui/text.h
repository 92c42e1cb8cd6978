// Text: a UTF-8 label drawn inside the object's rectangle. Labels take no
// pointer hits unless a scene asks for it, so a caption never steals the
// press from the button it sits on.
#pragma once

#include <algorithm>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

class Text : public Graphic {
public:
    static void Bind(ClassBinder<Text>& b);

    Text() : Graphic(ComponentKind::Text) {
        raycastTarget = false;
        color = {0.196f, 0.196f, 0.196f, 1};
    }

    std::string text;
    int fontSize = 40;  // reference-canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;   // break lines at the rectangle's width
    bool bold = false;
    // Best fit: the label is drawn at the largest size from fontSize down to
    // minFontSize at which it fits its rectangle, so a longer translation
    // shrinks instead of running out of its box.
    bool bestFit = false;
    int minFontSize = 10;

    // The smallest size the label may be drawn at: what must fit its box.
    int SmallestFontSize() const { return bestFit ? std::min(minFontSize, fontSize) : fontSize; }
    // A text cursor drawn right after the last character; an input field sets
    // it while it has the keyboard. Not scene data.
    bool caret = false;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace Engine
