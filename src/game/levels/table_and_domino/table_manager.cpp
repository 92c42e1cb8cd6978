/*
 * Copies dropped pictures into table cells and judges the filled cells against a list of expected
 * ones. NewItemDropped records each cell once in _tableCellsWithPlacedElements, and CheckAnswer
 * compares that list with correctCellAnswers and each cell's own expected sprite. OnStart must
 * come before the first drop: it empties the record and saves the places the pictures return to.
 */
#include "game/levels/table_and_domino/table_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/user_actions/layout_place.h"
#include "engine/ui/image.h"
#include "game/levels/table_and_domino/table_cell_manager.h"

namespace Resources::Scripts::Levels::Level87 {

void TableManager::Bind(Engine::ClassBinder<TableManager>& b) {
    b.Field("elementsToPlace", &TableManager::elementsToPlace)
        .Field("correctCellAnswers", &TableManager::correctCellAnswers)
        .Field("rescalePlacedElements", &TableManager::rescalePlacedElements)
        .Field("placedElementRescale", &TableManager::placedElementRescale)
        .Field("answerIsWrong", &TableManager::answerIsWrong)
        .Field("answerIsCorrect", &TableManager::answerIsCorrect)
        .Operation("NewItemDropped", &TableManager::NewItemDropped)
        .Operation("CheckAnswer", &TableManager::CheckAnswer);
}

void TableManager::OnStart() {
    _tableCellsWithPlacedElements.clear();
    _elementsToPlaceStartPositions = UserActions::LayoutPlacesOf(elementsToPlace);
}

void TableManager::NewItemDropped(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea) {
    if (!objectToDrop || !dropArea) return;
    auto* picture = objectToDrop->GetComponent<Engine::Image>();
    auto* cell = dropArea->GetComponent<Engine::Image>();
    // Tested before anything is changed, so an ignored drop neither alters the cell nor records it
    // as filled.
    if (!picture || !cell) {
        Engine::Log::Error("TableManager on " + Object()->Path() + ": " + objectToDrop->Path() + " dropped on " +
                           dropArea->Path() + ", but both need an Image; the drop is ignored");
        return;
    }
    cell->SetSprite(picture->sprite);
    cell->color.a = 1;
    if (rescalePlacedElements) dropArea->SetLocalScale(placedElementRescale);
    // A cell is recorded once however many pictures land on it, because CheckAnswer relies on the
    // list size. Three drops on two cells give a size of 2.
    bool known = std::any_of(_tableCellsWithPlacedElements.begin(), _tableCellsWithPlacedElements.end(),
                             [dropArea](const Engine::ObjectRef& r) { return r.Get() == dropArea; });
    if (!known) _tableCellsWithPlacedElements.push_back(Engine::ObjectRef(dropArea->shared_from_this()));

    if (UserActions::ReturnToPlace(*objectToDrop, elementsToPlace, _elementsToPlaceStartPositions)) return;
    Engine::Log::Error("TableManager on " + Object()->Path() + ": " + objectToDrop->Path() +
                       " is not one of elementsToPlace; it stays where it was dropped");
}

void TableManager::CheckAnswer() {
    // As filled cells are unique, equal sizes plus membership of each filled cell prove that no
    // expected cell is empty, provided correctCellAnswers has no duplicates. With three expected
    // and two filled, the answer is wrong at once. If both lists are empty, the loop is skipped
    // and the answer is correct.
    if (correctCellAnswers.size() != _tableCellsWithPlacedElements.size()) {
        answerIsWrong.Invoke();
        return;
    }
    for (const Engine::ObjectRef& ref : _tableCellsWithPlacedElements) {
        Engine::SceneObject* cell = ref.Get();
        // The null test has to come first: a null cell would match an entry of correctCellAnswers
        // that also resolves to null.
        if (!cell || !IsCorrectCell(cell)) {
            answerIsWrong.Invoke();
            return;
        }
        auto* answer = cell->GetComponent<TableCellManager>();
        auto* image = cell->GetComponent<Engine::Image>();
        if (!answer || !image || image->sprite != answer->correctSpriteAnswer) {
            answerIsWrong.Invoke();
            return;
        }
    }
    answerIsCorrect.Invoke();
}

std::vector<Engine::SceneObject*> TableManager::FilledCells() const {
    std::vector<Engine::SceneObject*> out;
    // A reference that no longer resolves is passed on as null, so the result keeps its length and
    // callers must check the entries.
    for (const Engine::ObjectRef& ref : _tableCellsWithPlacedElements) out.push_back(ref.Get());
    return out;
}

bool TableManager::IsCorrectCell(const Engine::SceneObject* cell) const {
    return std::any_of(correctCellAnswers.begin(), correctCellAnswers.end(),
                       [cell](const Engine::ObjectRef& r) { return r.Get() == cell; });
}

}  // namespace Resources::Scripts::Levels::Level87
