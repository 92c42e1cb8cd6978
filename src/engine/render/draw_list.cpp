/*
 * Compares draw items exactly, without tolerance, so the slightest change in a float makes two
 * lists differ.
 */
#include "engine/render/draw_list.h"

namespace Engine {

namespace {
bool SameTransform(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
}  // namespace

bool DrawItem::operator==(const DrawItem& o) const {
    // A field added to DrawItem must join this chain, or a change in it alone goes undrawn.
    return kind == o.kind && SameTransform(transform, o.transform) && min == o.min && max == o.max &&
           color == o.color && clip == o.clip && sprite == o.sprite && sliceBorder == o.sliceBorder &&
           fontSize == o.fontSize && minFontSize == o.minFontSize && bold == o.bold && wrap == o.wrap &&
           horizontal == o.horizontal && vertical == o.vertical && caret == o.caret && text == o.text;
}

}  // namespace Engine
