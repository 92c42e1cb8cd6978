// TableManager: the fill-the-table puzzle. Pictures never run out: a picture
// dropped on a cell leaves a copy of itself there (the cell's image turns
// opaque with the picture) and jumps back to its place in the layout.
// A cell shows the last picture dropped on it and is never emptied.
//
// The check passes when the filled cells are exactly correctCellAnswers, each
// showing its TableCellManager's picture (by sprite identity): one extra
// filled cell fails even when every right cell is right.
// Scene wiring: each picture's DragAndDrop calls NewItemDropped; a control
// calls CheckAnswer. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "game/user_actions/layout_place.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Level87 {

class TableManager : public Engine::SceneComponent {
public:
    std::vector<Engine::ObjectRef> elementsToPlace;
    std::vector<Engine::ObjectRef> correctCellAnswers;
    bool rescalePlacedElements = false;
    Engine::Vector3 placedElementRescale{1, 1, 1};
    Engine::SceneEvent answerIsWrong;
    Engine::SceneEvent answerIsCorrect;

    static void Bind(Engine::ClassBinder<TableManager>& b);

    void OnStart() override;

    // (dropped picture, cell): the cell takes the picture, the picture goes home.
    void NewItemDropped(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea);
    // Invokes exactly one of answerIsCorrect and answerIsWrong; changes nothing.
    void CheckAnswer();

    // Cells that received a picture, in the order of their first drop.
    std::vector<Engine::SceneObject*> FilledCells() const;

private:
    bool IsCorrectCell(const Engine::SceneObject* cell) const;

    std::vector<Engine::ObjectRef> _tableCellsWithPlacedElements;
    std::vector<UserActions::LayoutPlace> _elementsToPlaceStartPositions;  // their places on start
};

}  // namespace Resources::Scripts::Levels::Level87
