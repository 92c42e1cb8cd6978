/*
 * Registers the label's settings by name for scene data, and SetText as an operation; caret stays
 * out, being run-time state.
 */
#include "engine/ui/text.h"

namespace Engine {

void Text::Bind(ClassBinder<Text>& b) {
    b.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Operation("SetText", &Text::SetText);
}

}  // namespace Engine
