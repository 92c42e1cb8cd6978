// MoneyManager: coins ("MetalCoin" in the name) and notes ("PaperMoney")
// dropped into one area, where each shows as the next picture of its kind
// (the area's child 0 holds the coin pictures, child 1 the note pictures).
// Two combinations are right: six coins and one note, or one coin and two
// notes; each check that finds one shows its answer picture.
// Scene wiring: every item's DragAndDrop calls NewItemDropped, a control
// calls CheckAnswer. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Level93 {

class MoneyManager : public Engine::SceneComponent {
public:
    static constexpr const char* MetalCoinName = "MetalCoin";
    static constexpr const char* PaperMoneyName = "PaperMoney";

    Engine::ObjectRef firstAnswerImage;
    Engine::ObjectRef secondAnswerImage;
    Engine::SceneEvent answerIsCorrect;
    Engine::SceneEvent answerIsWrong;

    static void Bind(Engine::ClassBinder<MoneyManager>& b);

    // (dropped item, drop area): the item disappears; coins and notes are counted.
    void NewItemDropped(Engine::SceneObject* dropItem, Engine::SceneObject* dropArea);
    // Invokes exactly one of the two events; a right answer also shows its picture.
    void CheckAnswer();

    int Coins() const { return _timesMetalCoinDropped; }
    int Notes() const { return _timesPaperMoneyDropped; }

private:
    void ShowPicture(Engine::SceneObject* dropArea, std::size_t row, int index);

    int _timesMetalCoinDropped = 0;
    int _timesPaperMoneyDropped = 0;
};

}  // namespace Resources::Scripts::Levels::Level93
