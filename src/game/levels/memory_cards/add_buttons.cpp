/*
 * Clones one card template so that a card's name, its creation order and the index of its dealt
 * face are the same number.
 */
#include "game/levels/memory_cards/add_buttons.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace Resources::Scripts::Levels::Level1 {

void AddButtons::Bind(Engine::ClassBinder<AddButtons>& b) {
    b.Field("numberOfButtons", &AddButtons::numberOfButtons)
        .Field("puzzleField", &AddButtons::_puzzleField)
        .Field("puzzleButton", &AddButtons::_puzzleButton);
}

void AddButtons::OnCreate() {
    Engine::SceneObject* field = _puzzleField.Get();
    Engine::SceneObject* card = _puzzleButton.Get();
    if (!field || !card) {
        Engine::Log::Error("AddButtons on " + Object()->Path() +
                           ": set puzzleField and puzzleButton to the card parent and the card template; no cards made");
        return;
    }
    // A count of zero or less makes no cards and logs nothing.
    for (int i = 0; i < numberOfButtons; ++i) {
        Engine::SceneObject* copy = Object()->Scene()->Instantiate(*card, field);
        // ReadCardNumber later parses this name, so a prefix or a count from 1 would lead clicks
        // to the wrong face or none.
        copy->SetName(std::to_string(i));
        copy->SetActive(true);
    }
}

}  // namespace Resources::Scripts::Levels::Level1
