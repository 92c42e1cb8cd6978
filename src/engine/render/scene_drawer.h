// Turns the active scene into a draw list. Drawing order is the hierarchy:
// depth first, an object before its children, siblings in order, and on one
// object its graphics in component order. Images, Texts and SpriteRenderers
// are drawn from their public state; a Mask clips its descendants to its
// rectangle (and hides its own graphic when showMaskGraphic is off);
// canvas-group alpha and button tints come folded in through DrawColor().
// Main thread, during or between frames; costs one walk over the objects.
#pragma once

#include "engine/render/draw_list.h"

namespace Engine {

class SceneManager;

void BuildDrawList(const SceneManager& scenes, DrawList& out);

}  // namespace Engine
