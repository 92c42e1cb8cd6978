// ImageChanger: pictures the player drags into slots. A slot takes the
// picture dropped on it, fitted to the slot, and the item's half turn: an
// item standing upside down (exactly 180 degrees about z) turns the slot
// upside down, any other angle leaves it upright. The item goes back to its
// place in the layout (taken on start) and can be used again.
// Scene wiring: each item's DragAndDrop calls NewItemDroppedOverDropArea; an
// answer checker of the scene judges the slots. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level74 {

class ImageChanger : public Engine::SceneComponent {
public:
    std::vector<Engine::ObjectRef> startingNumbers;

    static void Bind(Engine::ClassBinder<ImageChanger>& b);

    void OnStart() override;

    // (dropped picture, slot).
    void NewItemDroppedOverDropArea(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea);

private:
    std::vector<UserActions::LayoutPlace> _startingNumbersPositions;
};

}  // namespace Resources::Scripts::Levels::Level74
