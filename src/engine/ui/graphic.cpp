/*
 * Works out an element's drawn colour anew on each call, including the walk up its ancestors for
 * group alpha. A component without an object gets color times tint alone.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"

namespace Engine {

void Graphic::Bind(ClassBinder<Graphic>& b) {
    b.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Operation("SetAlpha", &Graphic::SetAlpha);
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    if (Object()) c.a *= CanvasGroup::GroupAlpha(*Object());
    return c;
}

}  // namespace Engine
