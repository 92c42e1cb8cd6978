/*
 * Judges a puzzle in which coins are dropped into three cups and the cups can be stacked.
 * NewItemDroppedInCup sorts each drop into a cup, which is stacked, or anything else, which is
 * treated as a coin, hidden and counted. CheckAnswer then compares the counts and reads the
 * stacking back from the cups' positions. No separate record of the stack is kept: cups with the
 * same x form one stack, so code that moves a cup also changes the answer.
 */
#include "game/levels/coins/coins_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Resources::Scripts::Levels::Level56 {

void CoinsManager::Bind(Engine::ClassBinder<CoinsManager>& b) {
    b.Field("firstCup", &CoinsManager::firstCup)
        .Field("secondCup", &CoinsManager::secondCup)
        .Field("thirdCup", &CoinsManager::thirdCup)
        .Field("levelComplete", &CoinsManager::levelComplete)
        .Field("wrongAnswer", &CoinsManager::wrongAnswer)
        .Field("stackHeightStep", &CoinsManager::stackHeightStep)
        .Field("requiredCoins", &CoinsManager::requiredCoins)
        .Field("requiredCounts", &CoinsManager::requiredCounts)
        .Field("specialCupBelow", &CoinsManager::specialCupBelow)
        .Operation("NewItemDroppedInCup", &CoinsManager::NewItemDroppedInCup)
        .Operation("ReturnCupToOriginalPlace", &CoinsManager::ReturnCupToOriginalPlace)
        .Operation("CheckAnswer", &CoinsManager::CheckAnswer);
}

void CoinsManager::OnStart() {
    if (requiredCounts.size() != 3) {
        Engine::Log::Error("CoinsManager on " + Object()->Path() + ": requiredCounts holds " +
                           std::to_string(requiredCounts.size()) +
                           " numbers; give one per cup, the stacked cup's first; every check is wrong until then");
    }
    // The order must match Cup(i), because the same index picks both the cup and its stored place.
    UserActions::LayoutPlace* stored[] = {&_firstCupOriginalPosition, &_secondCupOriginalPosition,
                                          &_thirdCupOriginalPosition};
    for (int i = 0; i < 3; ++i) {
        // The places are recorded at the start, before a drop can move a cup, so that
        // ReturnCupToOriginalPlace has the untouched layout to go back to.
        if (Engine::SceneObject* cup = Cup(i)) *stored[i] = UserActions::LayoutPlace::Of(*cup);
        else Engine::Log::Error("CoinsManager on " + Object()->Path() + ": cup " + std::to_string(i + 1) +
                                " names no object; set firstCup, secondCup and thirdCup");
    }
}

void CoinsManager::NewItemDroppedInCup(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea) {
    if (!objectToDrop) return;
    int dropped = CupIndex(objectToDrop);
    // Cups are recognised first and leave the method here, so a cup is neither hidden nor counted
    // as a coin. A cup dropped without an area is left as it is.
    if (dropped >= 0) {
        if (dropArea) StackCup(dropped, *objectToDrop, *dropArea);
        return;
    }
    objectToDrop->SetActive(false);
    int target = CupIndex(dropArea);
    if (target >= 0) AddCoin(target);
    // A coin counts towards the ten wherever it was dropped: it has left the table.
    ++_totalCoinsInserted;
}

void CoinsManager::ReturnCupToOriginalPlace(Engine::SceneObject* objectToDrop) {
    const UserActions::LayoutPlace* stored[] = {&_firstCupOriginalPosition, &_secondCupOriginalPosition,
                                                &_thirdCupOriginalPosition};
    int cup = CupIndex(objectToDrop);
    if (cup >= 0) stored[cup]->PutBack(*objectToDrop);
}

void CoinsManager::CheckAnswer() {
    // The size test also guards the reads of requiredCounts[0] to [2] below. A failed check
    // changes no state, so the answer can be checked again after further moves.
    if (_totalCoinsInserted != requiredCoins || requiredCounts.size() != 3) {
        wrongAnswer.Invoke();
        return;
    }
    const int counts[] = {_firstCupInsertedCoins, _secondCupInsertedCoins, _thirdCupInsertedCoins};
    // Each cup is tried as the special one, and the other two may hold their counts in either
    // order. If requiredCounts were 4, 1, 5 and the cups held 5, 4, 1, then special = 0 fails on
    // 5, while special = 1 finds 4 with a = 1 and b = 5, so the counts fit.
    for (int special = 0; special < 3; ++special) {
        int a = counts[(special + 1) % 3];
        int b = counts[(special + 2) % 3];
        bool shape = counts[special] == requiredCounts[0] &&
                     ((a == requiredCounts[1] && b == requiredCounts[2]) || (a == requiredCounts[2] && b == requiredCounts[1]));
        if (shape && StackedWithExactlyOne(special) && (!specialCupBelow || LowestOfItsStack(special))) {
            levelComplete.Invoke();
            return;
        }
    }
    wrongAnswer.Invoke();
}

// Compares object identity. The early return for null matters: otherwise a cup that names no
// object would match a null argument and be reported as found.
int CoinsManager::CupIndex(const Engine::SceneObject* object) const {
    if (!object) return -1;
    for (int i = 0; i < 3; ++i) {
        if (Cup(i) == object) return i;
    }
    return -1;
}

Engine::SceneObject* CoinsManager::Cup(int index) const {
    switch (index) {
        case 0: return firstCup.Get();
        case 1: return secondCup.Get();
        case 2: return thirdCup.Get();
        default: return nullptr;
    }
}

void CoinsManager::StackCup(int cup, Engine::SceneObject& dropped, Engine::SceneObject& dropArea) {
    Engine::SceneObject* a = Cup((cup + 1) % 3);
    Engine::SceneObject* b = Cup((cup + 2) % 3);
    Engine::Vector3 area = dropArea.Position();
    // One cup above the cup dropped on, or above the top of the stack it is part of.
    float y = area.y + stackHeightStep;
    // The other two cups count as a stack when their x is exactly equal, which holds after
    // stacking because the dropped cup takes the area's x. With a step of 50 and those cups at y 0
    // and 50, a drop on the lower one lands at 100, not at 50 inside the upper cup.
    if (a && b && a->Position().x == b->Position().x) {
        y = stackHeightStep + std::max(a->Position().y, b->Position().y);
    }
    dropped.SetPosition({area.x, y, area.z});
    // Drawn above the cup it stands on; a cup already drawn later keeps its place.
    if (dropped.SiblingIndex() < dropArea.SiblingIndex()) dropped.SetSiblingIndex(dropArea.SiblingIndex());
}

// cup must be an index that CupIndex has just returned, since Cup(cup) is used without a null
// check.
void CoinsManager::AddCoin(int cup) {
    int* counts[] = {&_firstCupInsertedCoins, &_secondCupInsertedCoins, &_thirdCupInsertedCoins};
    int& n = *counts[cup];
    Engine::SceneObject* holder = Cup(cup)->GetChild(0);
    // The count before this coin is the child index of its picture: the first coin shows child 0,
    // the third child 2.
    Engine::SceneObject* picture = holder ? holder->GetChild(static_cast<std::size_t>(n)) : nullptr;
    if (picture) picture->SetActive(true);
    else Engine::Log::Error("CoinsManager: cup " + Cup(cup)->Path() + " has no coin picture number " +
                            std::to_string(n) + " under its child 0; the coin counts but is not shown");
    ++n;
}

bool CoinsManager::StackedWithExactlyOne(int index) const {
    Engine::SceneObject* self = Cup(index);
    Engine::SceneObject* a = Cup((index + 1) % 3);
    Engine::SceneObject* b = Cup((index + 2) % 3);
    if (!self || !a || !b) return false;
    float x = self->Position().x;
    bool withA = x == a->Position().x;
    bool withB = x == b->Position().x;
    // True when exactly one of the other cups shares this x. A cup standing alone gives false
    // twice and a stack of all three gives true twice, so both are refused.
    return withA != withB;
}

bool CoinsManager::LowestOfItsStack(int index) const {
    Engine::SceneObject* self = Cup(index);
    if (!self) return false;
    for (int other = 0; other < 3; ++other) {
        Engine::SceneObject* cup = Cup(other);
        if (other == index || !cup || cup->Position().x != self->Position().x) continue;
        // An equal height also fails, so the cup must be strictly below every other cup at its x.
        // In a stack with y 0 and 50 only the cup at 0 passes. A cup with no other at its x passes
        // too, which is why CheckAnswer tests StackedWithExactlyOne first.
        if (cup->Position().y <= self->Position().y) return false;
    }
    return true;
}

}  // namespace Resources::Scripts::Levels::Level56
