// Turns the active scene into a draw list. Drawing order is the hierarchy:
// depth first, an object before its children, siblings in order, and on one
// object its graphics in component order. Images, Texts and SpriteRenderers
// are drawn from their public state; a Mask clips its descendants to its
// rectangle (and hides its own graphic when showMaskGraphic is off);
// canvas-group alpha and button tints come folded in through DrawColor().
// Main thread, during or between frames; costs one walk over the objects.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class CanvasGroup;
class Mask;
class SceneManager;
class Sprite;

// What a list was built from, for RedrawFromSources: the scene's change count
// then, each graphic the walk reached (where it was placed, the groups'
// alpha over it, its clip) and the groups' and masks' fields it read.
struct DrawSources {
    struct Graphic {
        const SceneComponent* component;
        const SceneObject* object;
        ObjectPlacement at;
        float alpha;
        int clip;
    };
    std::uint64_t changes = 0;
    std::vector<Graphic> graphics;
    std::vector<std::pair<const CanvasGroup*, float>> groups;
    std::vector<std::pair<const Mask*, bool>> masks;
};

// With sources, also notes what the list was built from.
void BuildDrawList(const SceneManager& scenes, DrawList& out, DrawSources* sources = nullptr);
// The list again without walking the objects: each graphic of the sources
// drawn where it was, from its fields as they are now, into out (last: the
// list the sources built, for its clips). False, with out untouched, when the
// objects changed since (SceneManager::Changes) or a group's alpha or a
// mask's showMaskGraphic did: then only BuildDrawList tells.
bool RedrawFromSources(const SceneManager& scenes, const DrawSources& sources, const DrawList& last,
                       DrawList& out);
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
