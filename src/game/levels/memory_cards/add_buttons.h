// AddButtons: deals the empty cards of a card game. On creation, before any
// component of the scene starts, it makes numberOfButtons copies of the card
// template under puzzleField, named 0, 1, 2 ... in creation order, which is
// the order the tag look-up lists them in. The template is kept inactive in
// the scene (so the look-up never finds it); the copies are activated.
// Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Resources::Scripts::Levels::Level1 {

class AddButtons : public Engine::SceneComponent {
public:
    int numberOfButtons = 16;

    static void Bind(Engine::ClassBinder<AddButtons>& b);

    void OnCreate() override;

private:
    Engine::ObjectRef _puzzleField;
    Engine::ObjectRef _puzzleButton;
};

}  // namespace Resources::Scripts::Levels::Level1
