// DropTextChanger: numbers the player drags into slots. A slot takes the
// text of the number dropped on it, replacing what it showed, and the number
// goes back to where it stood at the start, so it can be used again.
// Scene wiring: each number's DragAndDrop calls NewItemDroppedOverDropArea;
// an answer checker of the scene judges the slots. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"

namespace Resources::Scripts::Levels::Level2 {

class DropTextChanger : public Engine::SceneComponent {
public:
    std::vector<Engine::ObjectRef> startingNumbers;

    static void Bind(Engine::ClassBinder<DropTextChanger>& b);

    void OnStart() override;

    // (dropped number, slot).
    void NewItemDroppedOverDropArea(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea);

private:
    std::vector<Engine::Vector3> _startingNumbersPositions;
};

// Where each of `items` stands now, in order (an empty reference gives the origin).
std::vector<Engine::Vector3> WorldPositions(const std::vector<Engine::ObjectRef>& items);
// Puts `item` back at the position stored at its index in `items`; false
// when it is not one of them.
bool ReturnToStart(Engine::SceneObject& item, const std::vector<Engine::ObjectRef>& items,
                   const std::vector<Engine::Vector3>& starts);

}  // namespace Resources::Scripts::Levels::Level2
