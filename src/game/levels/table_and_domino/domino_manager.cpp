/*
 * Compares the dot counts of two tile halves with two required numbers and reports the result
 * through an event. CheckAnswer finds the counters anew on each call through Half, reads their
 * running counts and stores nothing, so it may be repeated. A half whose counter can't be found
 * makes the answer wrong.
 */
#include "game/levels/table_and_domino/domino_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/levels/table_and_domino/domino_number_generator.h"

namespace Resources::Scripts::Levels::Level89 {

void DominoManager::Bind(Engine::ClassBinder<DominoManager>& b) {
    b.Field("firstDominoHalf", &DominoManager::firstDominoHalf)
        .Field("secondDominoHalf", &DominoManager::secondDominoHalf)
        .Field("requiredFirstHalfNumber", &DominoManager::requiredFirstHalfNumber)
        .Field("requiredSecondHalfNumber", &DominoManager::requiredSecondHalfNumber)
        .Field("answerIsWrong", &DominoManager::answerIsWrong)
        .Field("answerIsCorrect", &DominoManager::answerIsCorrect)
        .Operation("CheckAnswer", &DominoManager::CheckAnswer);
}

void DominoManager::CheckAnswer() {
    // Both halves are looked up before the test, so one check logs a setup fault in each of them.
    DominoNumberGenerator* first = Half(firstDominoHalf, "firstDominoHalf");
    DominoNumberGenerator* second = Half(secondDominoHalf, "secondDominoHalf");
    // The null tests stand first because && stops there, before a missing counter is read.
    bool right = first && second && first->timesDotDropped == requiredFirstHalfNumber &&
                 second->timesDotDropped == requiredSecondHalfNumber;
    if (right) answerIsCorrect.Invoke();
    else answerIsWrong.Invoke();
}

DominoNumberGenerator* DominoManager::Half(const Engine::ObjectRef& half, const char* field) const {
    Engine::SceneObject* o = half.Get();
    Engine::SceneObject* first = o ? o->GetChild(0) : nullptr;
    auto* generator = first ? first->GetComponent<DominoNumberGenerator>() : nullptr;
    if (!generator) {
        Engine::Log::Error("DominoManager on " + Object()->Path() + ": " + field +
                           " needs a first child with a DominoNumberGenerator; the answer counts as wrong");
    }
    return generator;
}

}  // namespace Resources::Scripts::Levels::Level89
