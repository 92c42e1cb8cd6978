/*
 * On each drop, copies the dragged object's text to the slot and sends the object back to the
 * layout place recorded on start.
 */
#include "game/levels/small_drop/drop_text_changer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level2 {

void DropTextChanger::Bind(Engine::ClassBinder<DropTextChanger>& b) {
    b.Field("startingNumbers", &DropTextChanger::startingNumbers)
        .Operation("NewItemDroppedOverDropArea", &DropTextChanger::NewItemDroppedOverDropArea);
}

// The places must be read before the first drag, or a moved position would be recorded as the one
// to return to.
void DropTextChanger::OnStart() {
    std::vector<UserActions::LayoutPlace> now = UserActions::LayoutPlacesOf(startingNumbers);
    _startingNumbersPositions.insert(_startingNumbersPositions.end(), now.begin(), now.end());
}

void DropTextChanger::NewItemDroppedOverDropArea(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea) {
    // With either object missing nothing happens at all: no text is copied and the number is not
    // sent back.
    if (!objectToDrop || !dropArea) return;
    auto* from = objectToDrop->GetComponentInChildren<Engine::Text>();
    auto* to = dropArea->GetComponentInChildren<Engine::Text>();
    if (from && to) to->SetText(from->text);
    else Engine::Log::Error("DropTextChanger on " + Object()->Path() + ": " + objectToDrop->Path() + " and " +
                            dropArea->Path() + " both need a text label; the slot keeps its text");
    // Runs whether or not the text could be copied, so a number without a label does not stay
    // lying on the slot.
    if (!UserActions::ReturnToPlace(*objectToDrop, startingNumbers, _startingNumbersPositions)) {
        Engine::Log::Error("DropTextChanger on " + Object()->Path() + ": " + objectToDrop->Path() +
                           " is not one of startingNumbers; it stays where it was dropped");
    }
}

}  // namespace Resources::Scripts::Levels::Level2
