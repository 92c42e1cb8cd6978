// MoneyManager: coins ("MetalCoin" in the name) and notes ("PaperMoney")
// dropped into one area, where each shows as the next picture of its kind
// (the area's child 0 holds the coin pictures, child 1 the note pictures).
// A coin is worth 1 and a note 5; the answer is right when the dropped money
// adds up to requiredTotal with at most maxPieces pieces (by default 11 with
// seven pieces or fewer: six coins and one note, or one coin and two notes).
// A right check shows firstAnswerImage when the money holds fewer notes than
// fit into the total (six coins and a note), secondAnswerImage otherwise.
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
    static constexpr int NoteValue = 5;

    Engine::ObjectRef firstAnswerImage;
    Engine::ObjectRef secondAnswerImage;
    int requiredTotal = 11;
    int maxPieces = 7;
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
