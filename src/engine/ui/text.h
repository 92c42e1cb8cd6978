// Text: a UTF-8 label drawn inside the object's rectangle. Labels take no
// pointer hits unless a scene asks for it, so a caption never steals the
// press from the button it sits on.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace Engine {

class Text : public Graphic {
public:
    static void Bind(ClassBinder<Text>& b);

    Text() {
        raycastTarget = false;
        color = {0.196f, 0.196f, 0.196f, 1};
    }

    std::string text;
    int fontSize = 40;  // reference-canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;   // break lines at the rectangle's width
    bool bold = false;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace Engine
