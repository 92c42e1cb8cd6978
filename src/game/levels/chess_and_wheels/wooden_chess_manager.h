// WoodenChessManager: the colour-memory chess board. Two seconds after the
// level starts the waiting figures jump onto the board places in a random
// order, each place tinted with its figure's colour; 3.5 seconds later every
// place turns white and allFiguresPlaced fires. After the colour wheel on
// `dice` has stopped once, a picked place is judged against the wheel's
// colour: a match shows the figure's coloured picture for good and fires
// userPickedRightColor. A mismatch shows the picture for 1.2 seconds; the
// first one on a figure is a free peek, every later one on the same figure
// fires userPickedWrongColor.
//
// The test is "the wheel's name contains the figure's name", so a figure
// without a colour name matches every wheel colour.
//
// Scene data: droppedFigureColors[k] tints colour index k (FigureColorNames);
// pickedFigures' children 0..5 are the pictures by colour index, inactive at
// first; every board place's userPickedFigure calls NewFigurePicked. Give the
// board all six colours, so that every wheel result has a right figure.
// Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"
#include "game/levels/chess_and_wheels/figure_colors.h"

namespace Resources::Scripts::Levels::Level85 {

class WoodenChessManager : public Engine::SceneComponent {
public:
    static constexpr float PlaceDelay = 2.0f;
    static constexpr float ColorsShownFor = 3.5f;
    static constexpr float WrongPickShownFor = 1.2f;

    std::vector<Engine::ObjectRef> figuresToDrop;
    std::vector<Color32> droppedFigureColors;
    std::vector<Engine::ObjectRef> dropAreas;
    Engine::ObjectRef dice;
    Engine::ObjectRef pickedFigures;
    Engine::SceneEvent allFiguresPlaced;
    Engine::SceneEvent userPickedWrongColor;
    Engine::SceneEvent userPickedRightColor;

    static void Bind(Engine::ClassBinder<WoodenChessManager>& b);

    void OnStart() override;

    // Listener of the board places' userPickedFigure.
    void NewFigurePicked(Engine::SceneObject* pickedFigure);

    // ---- state, for tests: which waiting figure went to each board place (-1: none yet)
    const std::vector<int>& Placement() const { return _placement; }

private:
    Engine::Routine AutoPlaceFigures(float delay);
    Engine::Routine ResetPlacedFigureColors(float delay);
    static Engine::Routine HidePickedFigure(Engine::ObjectRef pickedFigure, float delay);

    void PlaceFigure(int waiting, Engine::SceneObject& place);

    std::vector<int> _placement;
};

}  // namespace Resources::Scripts::Levels::Level85
