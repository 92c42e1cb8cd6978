// LayoutPlace: where an item stands in its parent's layout, as opposed to its
// world position. The puzzles that put a dragged item back take its place on
// start; putting it back then follows what the layout did since (a banner
// that lifted the level, a panel that grew). A rect object keeps its anchored
// position within its parent's rectangle, any other object its local
// position; the local z comes back too.
#pragma once

#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"

namespace Engine {
class SceneObject;
}

namespace Resources::Scripts::UserActions {

struct LayoutPlace {
    bool rect = false;
    Engine::Vector2 anchoredPosition{};
    Engine::Vector3 localPosition{};

    static LayoutPlace Of(const Engine::SceneObject& object);
    void PutBack(Engine::SceneObject& object) const;
};

// The place of each of `items` now, in order (an empty reference gives the default place).
std::vector<LayoutPlace> LayoutPlacesOf(const std::vector<Engine::ObjectRef>& items);
// Puts `item` back at the place stored at its index in `items`; false when it is not one of them.
bool ReturnToPlace(Engine::SceneObject& item, const std::vector<Engine::ObjectRef>& items,
                   const std::vector<LayoutPlace>& places);

}  // namespace Resources::Scripts::UserActions
