// Turns the active scene into a draw list. Drawing order is the hierarchy:
// depth first, an object before its children, siblings in order, and on one
// object its graphics in component order. Images, Texts and SpriteRenderers
// are drawn from their public state; a Mask clips its descendants to its
// rectangle (and hides its own graphic when showMaskGraphic is off);
// canvas-group alpha and button tints come folded in through DrawColor().
// Main thread, during or between frames; costs one walk over the objects.
#pragma once

#include <string>
#include <unordered_set>

#include "engine/render/draw_list.h"

namespace Engine {

class SceneManager;
class Sprite;

void BuildDrawList(const SceneManager& scenes, DrawList& out);
// Appends what the components list as sprites they may show (SpritesToShow):
// each as the Image of the object showing it would draw it, upright at the
// origin, so its texture can be made at the size it is drawn at. Not for
// drawing: the items have no place.
void AddSpritesToShow(const SceneManager& scenes, DrawList& out);

// What the loaded objects can draw, shown or hidden: every sprite and label
// text of their Images, SpriteRenderers and Texts. A hidden dialog counts, so
// its textures survive a scene change and it opens without decoding.
struct SceneGraphics {
    std::unordered_set<const Sprite*> sprites;
    std::unordered_set<std::string> texts;
};
void CollectGraphics(const SceneManager& scenes, SceneGraphics& out);

}  // namespace Engine
