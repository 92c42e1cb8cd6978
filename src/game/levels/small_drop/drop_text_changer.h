// DropTextChanger: numbers the player drags into slots. A slot takes the
// text of the number dropped on it, replacing what it showed, and the number
// goes back to its place in the layout (taken on start), so it can be used again.
// Scene wiring: each number's DragAndDrop calls NewItemDroppedOverDropArea;
// an answer checker of the scene judges the slots. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level2 {

class DropTextChanger : public Engine::SceneComponent {
public:
    std::vector<Engine::ObjectRef> startingNumbers;

    static void Bind(Engine::ClassBinder<DropTextChanger>& b);

    void OnStart() override;

    // (dropped number, slot).
    void NewItemDroppedOverDropArea(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea);

private:
    std::vector<UserActions::LayoutPlace> _startingNumbersPositions;
};

}  // namespace Resources::Scripts::Levels::Level2
