// CoinsManager: the coins-in-three-cups riddles. Coins dragged into a cup
// vanish from the table and show up as the cup's next coin picture; a cup
// dragged onto another cup is stacked on it. By default the trick answer is
// four, three and three coins with the four-coin cup standing in exactly one
// three-coin cup, so that cup holds seven: every cup then holds an odd number.
// Other riddles set requiredCoins and requiredCounts (the first count is the
// cup that must stand stacked with exactly one other, the other two belong to
// the other cups in either order); with specialCupBelow that cup must be the
// lower of its stack, the other cup stood inside it.
//
// Scene wiring: every coin's and cup's DragAndDrop calls NewItemDroppedInCup
// on a drop over a cup, the cups' misses call ReturnCupToOriginalPlace, and a
// control calls CheckAnswer. Each cup's child 0 holds one inactive coin
// picture per coin of the level, shown in order.
//
// Stacks are told apart by exact equality of world x: a stacked cup takes the
// x of the cup below unchanged, and stands stackHeightStep above the top of
// that stack, wherever the table is. A missed cup goes back to its place in
// the layout (taken on start), so a banner that lifted the level lifts it too.
// Main thread only; the drop handlers run in the input phase.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level56 {

class CoinsManager : public Engine::SceneComponent {
public:
    static constexpr int DefaultRequiredCoins = 10;

    Engine::ObjectRef firstCup;
    Engine::ObjectRef secondCup;
    Engine::ObjectRef thirdCup;
    Engine::SceneEvent levelComplete;
    Engine::SceneEvent wrongAnswer;
    // How much higher a cup stands than the cup below it.
    float stackHeightStep = 0.7f;
    // The answer: coins that must have left the table, and the cups' counts.
    int requiredCoins = DefaultRequiredCoins;
    std::vector<int> requiredCounts{4, 3, 3};
    bool specialCupBelow = false;

    static void Bind(Engine::ClassBinder<CoinsManager>& b);

    void OnStart() override;

    // (dropped item, drop area): a cup is stacked on the area, anything else is a coin.
    void NewItemDroppedInCup(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea);
    // (dropped item): a cup released off every other cup goes back to its
    // place in the layout; other objects are ignored.
    void ReturnCupToOriginalPlace(Engine::SceneObject* objectToDrop);
    // Invokes exactly one of levelComplete and wrongAnswer; changes nothing.
    void CheckAnswer();

    int FirstCupCoins() const { return _firstCupInsertedCoins; }
    int SecondCupCoins() const { return _secondCupInsertedCoins; }
    int ThirdCupCoins() const { return _thirdCupInsertedCoins; }
    int TotalCoins() const { return _totalCoinsInserted; }

private:
    int CupIndex(const Engine::SceneObject* object) const;  // 0..2, or -1 for a coin
    Engine::SceneObject* Cup(int index) const;
    void StackCup(int cup, Engine::SceneObject& dropped, Engine::SceneObject& dropArea);
    void AddCoin(int cup);
    // The cup `index` stands stacked with exactly one of the other two.
    bool StackedWithExactlyOne(int index) const;
    // The cup `index` stands lower than every cup sharing its stack.
    bool LowestOfItsStack(int index) const;

    UserActions::LayoutPlace _firstCupOriginalPosition;
    UserActions::LayoutPlace _secondCupOriginalPosition;
    UserActions::LayoutPlace _thirdCupOriginalPosition;
    int _firstCupInsertedCoins = 0;
    int _secondCupInsertedCoins = 0;
    int _thirdCupInsertedCoins = 0;
    int _totalCoinsInserted = 0;
};

}  // namespace Resources::Scripts::Levels::Level56
