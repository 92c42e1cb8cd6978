/*
 * Runs the board as a chain of timed routines, followed by picks that arrive as events. OnStart
 * sizes the placement list and starts AutoPlaceFigures, which copies colours onto the places and
 * then starts ResetPlacedFigureColors to hide them again. The colour name stays in each place's
 * FigureManager after its tint is gone, and NewFigurePicked compares that name with the wheel's
 * last result. Object references are resolved when they are needed, so a missing object skips its
 * step.
 */
#include "game/levels/chess_and_wheels/wooden_chess_manager.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/levels/chess_and_wheels/figure_manager.h"
#include "game/levels/chess_and_wheels/wheel_fortune_manager.h"

namespace Resources::Scripts::Levels::Level85 {

void WoodenChessManager::Bind(Engine::ClassBinder<WoodenChessManager>& b) {
    b.Field("figuresToDrop", &WoodenChessManager::figuresToDrop)
        .Field("droppedFigureColors", &WoodenChessManager::droppedFigureColors)
        .Field("dropAreas", &WoodenChessManager::dropAreas)
        .Field("dice", &WoodenChessManager::dice)
        .Field("pickedFigures", &WoodenChessManager::pickedFigures)
        .Field("allFiguresPlaced", &WoodenChessManager::allFiguresPlaced)
        .Field("userPickedWrongColor", &WoodenChessManager::userPickedWrongColor)
        .Field("userPickedRightColor", &WoodenChessManager::userPickedRightColor)
        .Operation("NewFigurePicked", &WoodenChessManager::NewFigurePicked);
}

void WoodenChessManager::OnStart() {
    // One entry per board place, made before the routine starts, because AutoPlaceFigures writes
    // to it by index.
    _placement.assign(dropAreas.size(), -1);
    if (dropAreas.size() < figuresToDrop.size()) {
        Engine::Log::Error("WoodenChessManager on " + Object()->Path() + ": " + std::to_string(figuresToDrop.size()) +
                           " figures but only " + std::to_string(dropAreas.size()) +
                           " drop areas; the extra figures stay where they wait");
    }
    StartRoutine(AutoPlaceFigures(PlaceDelay));
}

Engine::Routine WoodenChessManager::AutoPlaceFigures(float delay) {
    co_await Engine::WaitForSeconds(delay);
    const int count = static_cast<int>(figuresToDrop.size());
    const int places = static_cast<int>(dropAreas.size());
    std::set<int> used;
    for (int i = 0; i < count && i < places; ++i) {
        // Draws again until an unused figure comes up. This ends because the outer loop makes at
        // most count passes, so at least one index is still free: with six figures, the sixth pass
        // has five used and one left. With more figures than places, chance also decides which
        // ones are left waiting.
        int b = Engine::Random::Range(0, count);
        while (used.count(b) > 0) b = Engine::Random::Range(0, count);
        used.insert(b);
        _placement[static_cast<std::size_t>(i)] = b;
        if (Engine::SceneObject* place = dropAreas[static_cast<std::size_t>(i)].Get()) PlaceFigure(b, *place);
        if (Engine::SceneObject* figure = figuresToDrop[static_cast<std::size_t>(b)].Get()) figure->SetActive(false);
    }
    // Started only after the loop, so the time for memorising begins when the last place has been
    // filled.
    StartRoutine(ResetPlacedFigureColors(ColorsShownFor));
}

// Nothing is moved: the place takes over the waiting figure's colour name and tint, and the caller
// hides the figure. waiting must be a valid index into figuresToDrop.
void WoodenChessManager::PlaceFigure(int waiting, Engine::SceneObject& place) {
    Engine::SceneObject* figure = figuresToDrop[static_cast<std::size_t>(waiting)].Get();
    FigureManager* from = figure ? figure->GetComponent<FigureManager>() : nullptr;
    FigureManager* to = place.GetComponent<FigureManager>();
    if (!from || !to) {
        Engine::Log::Error("WoodenChessManager: " + (from ? place.Path() : std::string("waiting figure ") +
                                                                               std::to_string(waiting)) +
                           " has no FigureManager; that place keeps its colour");
        return;
    }
    // The name is copied before the image is looked up, so a place without an Image can still be
    // judged when it is picked.
    to->color = from->color;
    Engine::Image* image = place.GetComponent<Engine::Image>();
    if (!image) return;
    // Starting from the current colour lets a place keep its red, green and blue when the name is
    // unknown or its tint is missing.
    Engine::Color c = image->color;
    int k = FigureColorIndex(to->color);
    if (k >= 0 && k < static_cast<int>(droppedFigureColors.size())) {
        Engine::Color tint = droppedFigureColors[static_cast<std::size_t>(k)].ToColor();
        c.r = tint.r;
        c.g = tint.g;
        c.b = tint.b;
    } else if (k >= 0) {
        Engine::Log::Error("WoodenChessManager on " + Object()->Path() + ": droppedFigureColors has no entry " +
                           std::to_string(k) + " for \"" + to->color + "\"; give all six tints");
    }
    // The place becomes fully opaque whatever alpha the tint table gives, and also when no tint
    // was applied.
    c.a = 1;
    image->SetColor(c);
}

Engine::Routine WoodenChessManager::ResetPlacedFigureColors(float delay) {
    co_await Engine::WaitForSeconds(delay);
    for (const Engine::ObjectRef& ref : dropAreas) {
        Engine::SceneObject* place = ref.Get();
        Engine::Image* image = place ? place->GetComponent<Engine::Image>() : nullptr;
        // Only the image is reset; the FigureManager's colour name must survive, since later picks
        // are judged by it.
        if (image) image->SetColor({1, 1, 1, 1});
    }
    allFiguresPlaced.Invoke();
}

void WoodenChessManager::NewFigurePicked(Engine::SceneObject* pickedFigure) {
    Engine::SceneObject* wheelObject = dice.Get();
    WheelFortuneManager* wheel = wheelObject ? wheelObject->GetComponent<WheelFortuneManager>() : nullptr;
    if (!wheel) {
        Engine::Log::Error("WoodenChessManager on " + Object()->Path() +
                           ": dice names no object with a WheelFortuneManager; picks cannot be judged");
        return;
    }
    const std::string& wheelColor = wheel->currentlyPickedColor;
    if (wheelColor.empty()) return;  // the wheel has not stopped yet
    FigureManager* figure = pickedFigure ? pickedFigure->GetComponent<FigureManager>() : nullptr;
    if (!figure) return;

    // Stays empty when the colour has no index, holder or picture; HidePickedFigure then has
    // nothing to hide, but the pick is still judged.
    Engine::ObjectRef shown;
    int k = FigureColorIndex(figure->color);
    Engine::SceneObject* holder = pickedFigures.Get();
    if (k >= 0 && holder) {
        if (Engine::SceneObject* picture = holder->GetChild(static_cast<std::size_t>(k))) {
            picture->SetActive(true);
            shown = Engine::SharedFromObject(picture);
        }
    }
    // None of the six names contains another, so for them this is the same as equality. Returning
    // here skips the hiding routine, which is what keeps the right picture visible.
    if (wheelColor.find(figure->color) != std::string::npos) {
        userPickedRightColor.Invoke();
        return;
    }
    // The flag sits on the figure and is not cleared in this class, so a peek used under one wheel
    // colour is also spent under the next.
    if (figure->alreadyPicked) userPickedWrongColor.Invoke();
    else figure->alreadyPicked = true;
    StartRoutine(HidePickedFigure(shown, WrongPickShownFor));
}

// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's local would dangle after the wait.
Engine::Routine WoodenChessManager::HidePickedFigure(Engine::ObjectRef pickedFigure, float delay) {
    co_await Engine::WaitForSeconds(delay);
    if (Engine::SceneObject* picture = pickedFigure.Get()) picture->SetActive(false);
}

}  // namespace Resources::Scripts::Levels::Level85
