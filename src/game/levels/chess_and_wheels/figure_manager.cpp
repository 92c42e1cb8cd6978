/*
 * Exposes the figure's fields to scene data and answers a click by passing on its own object, so
 * one listener can tell many figures apart.
 */
#include "game/levels/chess_and_wheels/figure_manager.h"

namespace Resources::Scripts::Levels::Level85 {

void FigureManager::Bind(Engine::ClassBinder<FigureManager>& b) {
    b.Field("color", &FigureManager::color)
        .Field("alreadyPicked", &FigureManager::alreadyPicked)
        .Field("userPickedFigure", &FigureManager::userPickedFigure);
}

void FigureManager::OnPointerClick(Engine::PointerEventData& /*data*/) { userPickedFigure.Invoke(Object()); }

}  // namespace Resources::Scripts::Levels::Level85
