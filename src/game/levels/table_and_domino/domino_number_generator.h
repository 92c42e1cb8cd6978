// DominoNumberGenerator: one half of the domino tile. Every dot dropped on
// it is counted and the half redraws its count on nine fixed dot places
// (0..8, three columns of three, inactive at first), moving earlier dots with
// their own look and adding the new one, so that one to six dots look like
// a die face. A seventh dot and later ones are counted but change nothing
// on screen. The dragged dot goes back to its place in the layout.
//
// Sits on the first child of its half. Scene wiring: the half's own dots'
// DragAndDrop call NewItemDropped. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "game/user_actions/layout_place.h"
#include "engine/ui/image.h"

namespace Resources::Scripts::Levels::Level89 {

class DominoNumberGenerator : public Engine::SceneComponent {
public:
    static constexpr int DotPlaces = 9;

    std::vector<Engine::ObjectRef> elementsToPlace;
    Engine::ObjectRef questionMarkImage;
    std::vector<Engine::Ref<Engine::Image>> formingDots;
    int timesDotDropped = 0;

    static void Bind(Engine::ClassBinder<DominoNumberGenerator>& b);

    void OnStart() override;

    // (dropped dot, drop area): the area is not read.
    void NewItemDropped(Engine::SceneObject* droppedObject, Engine::SceneObject* dropArea);

private:
    void ShowDots(int count, const Engine::SpriteRef& newDot);
    // Place `to` takes the look of place `from` and shows; `from` hides.
    void MoveDot(int to, int from);
    void PlaceNew(int to, const Engine::SpriteRef& look);
    Engine::Image* Place(int index) const;

    std::vector<UserActions::LayoutPlace> _elementsToPlaceStartPositions;  // their places on start
};

}  // namespace Resources::Scripts::Levels::Level89
