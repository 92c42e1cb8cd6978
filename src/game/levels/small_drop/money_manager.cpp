/*
 * Counts the coins and notes dropped, showing a picture for each, and on request judges the sum
 * and the number of pieces. The two counters are the only state: NewItemDropped raises them and
 * CheckAnswer reads them without resetting, so another check after a wrong one judges all the
 * money dropped so far.
 */
#include "game/levels/small_drop/money_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Resources::Scripts::Levels::Level93 {

void MoneyManager::Bind(Engine::ClassBinder<MoneyManager>& b) {
    b.Field("firstAnswerImage", &MoneyManager::firstAnswerImage)
        .Field("secondAnswerImage", &MoneyManager::secondAnswerImage)
        .Field("requiredTotal", &MoneyManager::requiredTotal)
        .Field("maxPieces", &MoneyManager::maxPieces)
        .Field("answerIsCorrect", &MoneyManager::answerIsCorrect)
        .Field("answerIsWrong", &MoneyManager::answerIsWrong)
        .Operation("NewItemDropped", &MoneyManager::NewItemDropped)
        .Operation("CheckAnswer", &MoneyManager::CheckAnswer);
}

void MoneyManager::NewItemDropped(Engine::SceneObject* dropItem, Engine::SceneObject* dropArea) {
    if (!dropItem) return;
    const std::string& name = dropItem->Name();
    // Matches part of the name, so numbered copies count too. A name that holds both words counts
    // as a coin.
    if (name.find(MetalCoinName) != std::string::npos) {
        // The count before the increment is the index of the next free picture: the first coin
        // shows picture 0, the second picture 1.
        ShowPicture(dropArea, 0, _timesMetalCoinDropped);
        ++_timesMetalCoinDropped;
    } else if (name.find(PaperMoneyName) != std::string::npos) {
        ShowPicture(dropArea, 1, _timesPaperMoneyDropped);
        ++_timesPaperMoneyDropped;
    }
    // An item of neither kind also disappears, but adds nothing.
    dropItem->SetActive(false);
}

void MoneyManager::CheckAnswer() {
    const int total = _timesMetalCoinDropped + NoteValue * _timesPaperMoneyDropped;
    const int pieces = _timesMetalCoinDropped + _timesPaperMoneyDropped;
    // Both limits matter: with the defaults, eleven coins make 11 but are eleven pieces, so they
    // are wrong.
    if (total != requiredTotal || pieces > maxPieces) {
        answerIsWrong.Invoke();
        return;
    }
    // Integer division gives the most notes that fit: 11 / 5 is 2, so one note picks the first
    // image and two notes the second.
    const bool fewerNotesThanFit = _timesPaperMoneyDropped < requiredTotal / NoteValue;
    Engine::SceneObject* shown = fewerNotesThanFit ? firstAnswerImage.Get() : secondAnswerImage.Get();
    if (shown) shown->SetActive(true);
    answerIsCorrect.Invoke();
}

// A missing area, row or picture is only logged; the caller still counts the item.
void MoneyManager::ShowPicture(Engine::SceneObject* dropArea, std::size_t row, int index) {
    Engine::SceneObject* holder = dropArea ? dropArea->GetChild(row) : nullptr;
    Engine::SceneObject* picture = holder ? holder->GetChild(static_cast<std::size_t>(index)) : nullptr;
    if (picture) picture->SetActive(true);
    else Engine::Log::Error("MoneyManager on " + Object()->Path() + ": the drop area has no picture " +
                            std::to_string(index) + " in its row " + std::to_string(row) +
                            "; the item counts but is not shown");
}

}  // namespace Resources::Scripts::Levels::Level93
