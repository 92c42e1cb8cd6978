// FigureManager: one chess figure, waiting beside the board or standing on a
// board place. A click on its object reports the object through
// userPickedFigure; the board's WoodenChessManager listens on the places.
// `color` is one of FigureColorNames (or anything else, which tints nothing);
// the placement writes it on the board places.
// Main thread only; the click arrives in the input phase.
#pragma once

#include <string>

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "game/user_actions/data_events.h"

namespace Resources::Scripts::Levels::Level85 {

class FigureManager : public Engine::SceneComponent, public Engine::IPointerClickHandler {
public:
    std::string color;
    // Set by the first wrong pick of this figure; the second one counts.
    bool alreadyPicked = false;
    ActionCompleteWithDataEvent userPickedFigure;

    static void Bind(Engine::ClassBinder<FigureManager>& b);

    void OnPointerClick(Engine::PointerEventData& data) override;
};

}  // namespace Resources::Scripts::Levels::Level85
