/*
 * Checks a riddle in which coins are dropped into three cups and one cup is then stacked on
 * another. Each test builds its scene as JSON, with one manager that the cups and coins report
 * their drops to, and reads the verdict from a log that receives "right" or "wrong". Most tests
 * hand the drops straight to the manager, while a few drag with the pointer to cover the wiring as
 * well. Coins have to go in before cups are stacked where a case does both, and the verdict comes
 * only when CheckAnswer is called. The table can be lifted during a test, so expected heights are
 * those of the lifted table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_test_fixture.h"
#include "game/levels/coins/coins_manager.h"
#include "game/user_actions/probe.h"
#include "support/case_name.h"

namespace Engine {
namespace {

using Resources::Scripts::Levels::Level56::CoinsManager;
using Calls = std::vector<std::string>;

constexpr int CoinCount = 11;  // one more than the answer needs, for the over-count case
constexpr float CupY = 900;
// The cups are 200 wide and their centres 300 apart, so they never overlap on the table and a drop
// at one centre meets a single cup.
constexpr float CupXs[] = {240, 540, 840};

Json Listener(const std::string& op) {
    return Json{{"target", "/Canvas/Coins"}, {"component", "CoinsManager"}, {"op", op}};
}

// Three cups standing on a table line at y 900 (centred pivots), each with a
// holder of coin pictures as child 0, and a heap of draggable coins below,
// all on a full-canvas table that a banner could lift. `answer` adds fields to
// the manager (another riddle's count).
std::string CoinsScene(float step, const Json& answer = Json::object()) {
    Json objects = Json::array();
    Json manager{{"type", "CoinsManager"},
                 {"firstCup", "/Canvas/Table/Cup1"},
                 {"secondCup", "/Canvas/Table/Cup2"},
                 {"thirdCup", "/Canvas/Table/Cup3"},
                 {"stackHeightStep", step},
                 {"levelComplete", {Wire("Mark", "right")}},
                 {"wrongAnswer", {Wire("Mark", "wrong")}}};
    // Applied last, so a field in `answer` replaces a default of the same name and other fields
    // are added. With an empty object the component's own answer of ten coins, split 4, 3 and 3,
    // applies.
    manager.update(answer);
    objects.push_back(Json{{"name", "Coins"}, {"components", Json::array({manager})}});
    Json table = Json::array();
    for (int c = 0; c < 3; ++c) {
        Json pictures = Json::array();
        // Each holder has a picture for every coin in the scene, so even all eleven in one cup
        // could be shown. They start hidden and let the pointer through to the cup.
        for (int i = 0; i < CoinCount; ++i) {
            Json picture = Box("Coin" + std::to_string(i), 10.0f * static_cast<float>(i), 0, 40, 40,
                               Json::array({ImageComponent({{"raycastTarget", false}})}));
            picture["active"] = false;
            pictures.push_back(picture);
        }
        Json others = Json::array();
        // A cup lists only the other two as drop areas, so it can't be dropped on itself. The loop
        // counts from 0 while the cup names count from 1.
        for (int o = 0; o < 3; ++o) {
            if (o != c) others.push_back("/Canvas/Table/Cup" + std::to_string(o + 1));
        }
        // A cup reports a miss as well as a hit, because a missed cup has to go back. The coins
        // further down have no listener for a miss.
        Json cup = Box("Cup" + std::to_string(c + 1), CupXs[c], CupY, 200, 200,
                       Json::array({ImageComponent(), Json{{"type", "DragAndDrop"},
                                                           {"dropAreas", others},
                                                           {"itemDroppedOverDropArea", {Listener("NewItemDroppedInCup")}},
                                                           {"itemDroppedOutsideOfDropArea",
                                                            {Listener("ReturnCupToOriginalPlace")}}}}),
                       Json::array({Box("Holder", 0, 0, 200, 200, Json::array(), pictures)}));
        // With a centred pivot the object's position is its middle, so the same CupXs and CupY
        // serve as expected position and as pointer target.
        cup["rect"]["pivot"] = {0.5, 0.5};
        table.push_back(cup);
    }
    // The coins join the table after the cups, so the cups hold sibling indices 0 to 2, which the
    // drawing-order test builds on.
    for (int i = 0; i < CoinCount; ++i) {
        Json coin = Box("Coin" + std::to_string(i), 100.0f + 80.0f * static_cast<float>(i), 300, 60, 60,
                        Json::array({ImageComponent(),
                                     Json{{"type", "DragAndDrop"},
                                          {"dropAreas", {"/Canvas/Table/Cup1", "/Canvas/Table/Cup2", "/Canvas/Table/Cup3"}},
                                          {"itemDroppedOverDropArea", {Listener("NewItemDroppedInCup")}}}}));
        coin["rect"]["pivot"] = {0.5, 0.5};
        table.push_back(coin);
    }
    // Anchors from corner to corner with zero size make the table fill the canvas. Raising its
    // bottom edge then carries the cups and coins up with it.
    objects.push_back(Json{{"name", "Table"},
                           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                           {"children", table}});
    return CanvasSceneWithLog(objects);
}

class CoinsTest : public UiTest {
protected:
    void Build(float step, const Json& answer = Json::object()) {
        // Registration must come before the load, because the scene's log object is an
        // ActionProbe.
        RegisterActionProbe();
        Load(CoinsScene(step, answer));
        coins = h.Get<CoinsManager>("/Canvas/Coins");
        probe = h.Get<ActionProbe>("/Log");
        ASSERT_NE(coins, nullptr);
        ASSERT_NE(probe, nullptr);
    }
    // Cups are numbered from 1 and coins from 0, as in their scene names.
    SceneObject* Cup(int n) { return h.Find("/Canvas/Table/Cup" + std::to_string(n)); }
    SceneObject* Coin(int i) { return h.Find("/Canvas/Table/Coin" + std::to_string(i)); }
    // What a banner does to the level: the table's bottom edge moves up.
    void LiftTable(float by) { h.Find("/Canvas/Table")->Rect().SetOffsetMin({0, by}); }
    // Direct drops, as the cups' and coins' DragAndDrop report them.
    void PutCoins(const std::vector<int>& perCup) {
        // Coins are handed out from Coin0 upwards without a gap: {2, 0, 1} puts Coin0 and Coin1
        // into cup 1 and Coin2 into cup 3. A second call would start at Coin0 again.
        int next = 0;
        for (std::size_t c = 0; c < perCup.size(); ++c) {
            for (int k = 0; k < perCup[c]; ++k) coins->NewItemDroppedInCup(Coin(next++), Cup(static_cast<int>(c) + 1));
        }
    }
    int ShownPictures(int cup) {
        int shown = 0;
        // Relies on the holder being the cup's child 0, the same place the scene builder gives it.
        for (const auto& p : Cup(cup)->GetChild(0)->Children()) shown += p->ActiveSelf() ? 1 : 0;
        return shown;
    }

    CoinsManager* coins = nullptr;
    ActionProbe* probe = nullptr;
};

// One sequence of drops with the verdict it must give. Both riddles use this type, so the numbers
// mean nothing without the answer the scene was built with.
struct CheckCase {
    const char* name;
    std::vector<int> perCup;              // coins into cups 1, 2, 3
    std::vector<std::pair<int, int>> stacks;  // (cup dropped, cup it lands on), in order
    int coinsOffTheCups = 0;              // coins dropped on an area that is no cup
    const char* expected;
};

class CoinsCheckTest : public CoinsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CoinsCheckTest, OnlyFourThreeThreeWithTheFourCupStackedOnOneCupIsRight) {
    const CheckCase& c = GetParam();
    Build(120);
    PutCoins(c.perCup);
    // These are taken from the end, Coin10 first, so they don't meet the ones PutCoins took from
    // the start. The log object stands in as a drop area that is no cup.
    for (int i = 0; i < c.coinsOffTheCups; ++i) coins->NewItemDroppedInCup(Coin(CoinCount - 1 - i), h.Find("/Log"));
    // The pairs run in the order given, which matters for a stack of three: {2, 3} and then {1, 2}
    // puts cup 1 on top of a stack that already exists.
    for (auto [dropped, onto] : c.stacks) coins->NewItemDroppedInCup(Cup(dropped), Cup(onto));
    coins->CheckAnswer();
    coins->CheckAnswer();  // a check changes nothing: the verdict repeats
    EXPECT_EQ(probe->calls, (Calls{c.expected, c.expected}));
}

// The right cases show that it doesn't matter which cup holds four, nor whether it is above or
// below. The wrong ones break one condition at a time: {5, 3, 2} has the right total but the wrong
// split, and {4, 3, 2} with one coin off the cups also totals ten while a cup is short.
INSTANTIATE_TEST_SUITE_P(
    Answers, CoinsCheckTest,
    ::testing::Values(
        CheckCase{"NoCoinYet", {}, {}, 0, "wrong"},
        CheckCase{"FourThreeThreeStandingApart", {4, 3, 3}, {}, 0, "wrong"},
        CheckCase{"FourCupStackedOnAThreeCup", {4, 3, 3}, {{1, 3}}, 0, "right"},
        CheckCase{"ThreeCupStackedOnTheFourCup", {4, 3, 3}, {{2, 1}}, 0, "right"},
        CheckCase{"FourInTheSecondCupStackedOnTheThird", {3, 4, 3}, {{2, 3}}, 0, "right"},
        CheckCase{"FourInTheThirdCupUnderTheFirst", {3, 3, 4}, {{1, 3}}, 0, "right"},
        CheckCase{"AllThreeCupsInOneStack", {4, 3, 3}, {{2, 3}, {1, 2}}, 0, "wrong"},
        CheckCase{"TheStackHoldsTheTwoThreeCups", {4, 3, 3}, {{2, 3}}, 0, "wrong"},
        CheckCase{"FiveThreeTwoStacked", {5, 3, 2}, {{1, 2}}, 0, "wrong"},
        CheckCase{"AnEleventhCoinOffTheCups", {4, 3, 3}, {{1, 3}}, 1, "wrong"},
        CheckCase{"TenCoinsButOneOffTheCups", {4, 3, 2}, {{1, 3}}, 1, "wrong"}),
    Engine::CaseName());

// Two coins so that every cup holds one: a coin in each of two cups, then a
// coin cup stood inside the empty one (the empty cup below).
const Json TwoCoins{{"requiredCoins", 2}, {"requiredCounts", {0, 1, 1}}, {"specialCupBelow", true}};

class TwoCoinsCheckTest : public CoinsTest, public ::testing::WithParamInterface<CheckCase> {};

// Here the direction of the stack counts. With {1, 0, 1}, dropping cup 1 on cup 2 puts the empty
// cup below and is right, while dropping cup 2 on cup 1 puts it on top and is wrong.
TEST_P(TwoCoinsCheckTest, OnlyACoinCupInsideTheEmptyCupIsRight) {
    const CheckCase& c = GetParam();
    Build(120, TwoCoins);
    PutCoins(c.perCup);
    for (int i = 0; i < c.coinsOffTheCups; ++i) coins->NewItemDroppedInCup(Coin(CoinCount - 1 - i), h.Find("/Log"));
    for (auto [dropped, onto] : c.stacks) coins->NewItemDroppedInCup(Cup(dropped), Cup(onto));
    coins->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{c.expected}));
}

// The required counts 0, 1, 1 are not tied to cup numbers: the empty cup may be the second or the
// third. The last case is the other riddle's right answer, which must fail under this
// configuration.
INSTANTIATE_TEST_SUITE_P(
    Answers, TwoCoinsCheckTest,
    ::testing::Values(CheckCase{"CoinCupIntoTheEmptyCup", {1, 0, 1}, {{1, 2}}, 0, "right"},
                      CheckCase{"TheOtherCoinCupIntoTheEmptyCup", {1, 0, 1}, {{3, 2}}, 0, "right"},
                      CheckCase{"TheEmptyCupIsTheThird", {1, 1, 0}, {{2, 3}}, 0, "right"},
                      CheckCase{"TheEmptyCupIntoACoinCup", {1, 0, 1}, {{2, 1}}, 0, "wrong"},
                      CheckCase{"NoStacking", {1, 0, 1}, {}, 0, "wrong"},
                      CheckCase{"BothCoinsInOneCup", {2, 0, 0}, {{1, 2}}, 0, "wrong"},
                      CheckCase{"TwoCoinCupsStacked", {1, 0, 1}, {{1, 3}}, 0, "wrong"},
                      CheckCase{"AllThreeCupsInOneStack", {1, 0, 1}, {{1, 2}, {3, 1}}, 0, "wrong"},
                      CheckCase{"AThirdCoinOffTheCups", {1, 0, 1}, {{1, 2}}, 1, "wrong"},
                      CheckCase{"TheTenCoinAnswerIsWrongHere", {4, 3, 3}, {{1, 3}}, 0, "wrong"}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

// The drops are those of CoinCupIntoTheEmptyCup, which is right with three counts. Only the
// shortened list can therefore make this wrong.
TEST_F(CoinsTest, CountsForOtherThanThreeCupsAreLoggedAndEveryCheckIsWrong) {
    Build(120, Json{{"requiredCoins", 2}, {"requiredCounts", {0, 1}}});
    // Checked before any drop, so the error has to come from loading the configuration and not
    // from the first check.
    EXPECT_TRUE(h.Logs().AnyErrorContains("requiredCounts holds 2 numbers"));
    PutCoins({1, 0, 1});
    coins->NewItemDroppedInCup(Cup(1), Cup(2));
    coins->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{"wrong"}));
}

TEST_F(CoinsTest, ACoinLeavesTheTableAndShowsAsTheCupsNextPicture) {
    Build(120);
    PutCoins({2, 0, 1});
    EXPECT_FALSE(Coin(0)->ActiveSelf());
    EXPECT_EQ(coins->FirstCupCoins(), 2);
    EXPECT_EQ(coins->ThirdCupCoins(), 1);
    // Pictures appear from the first child onwards, whichever coin was dropped, so two coins show
    // pictures 0 and 1.
    EXPECT_TRUE(Cup(1)->GetChild(0)->GetChild(0)->ActiveSelf());
    EXPECT_TRUE(Cup(1)->GetChild(0)->GetChild(1)->ActiveSelf());
    EXPECT_EQ(ShownPictures(1), 2);
    EXPECT_EQ(ShownPictures(2), 0);
    EXPECT_EQ(ShownPictures(3), 1);
    // The coin belongs to no cup but still enters the total: 2 + 0 + 1 on the cups and this one
    // make 4. That is how a stray coin can spoil an otherwise right answer.
    coins->NewItemDroppedInCup(Coin(5), h.Find("/Log"));
    EXPECT_FALSE(Coin(5)->ActiveSelf()) << "a coin off the cups still leaves the table";
    EXPECT_EQ(coins->TotalCoins(), 4);
}

TEST_F(CoinsTest, AStackedCupStandsOneStepAboveTheCupBelowWhereverTheTableIs) {
    Build(0.7f);  // the component's own step
    // The lift comes before the stacking, so a height remembered from the start would be 90 too
    // low. The expected value is 900 + 90 + 0.7 = 990.7.
    LiftTable(90);
    coins->NewItemDroppedInCup(Cup(1), Cup(2));
    EXPECT_EQ(Cup(1)->Position().x, CupXs[1]);
    EXPECT_NEAR(Cup(1)->Position().y, CupY + 90 + 0.7f, 1e-3f) << "one step above the cup it landed on";
    // Cup 3 is dropped on cup 2, the bottom of the stack, yet has to stand on cup 1, the top. That
    // is two steps above the table's cup, 991.4.
    coins->NewItemDroppedInCup(Cup(3), Cup(2));
    EXPECT_NEAR(Cup(3)->Position().y, CupY + 90 + 1.4f, 1e-3f) << "dropped on the stack: above its top cup";
    EXPECT_EQ(Cup(3)->Position().x, CupXs[1]);
    EXPECT_EQ(coins->TotalCoins(), 0) << "moving a cup counts no coin";
}

TEST_F(CoinsTest, AStackedCupIsDrawnAboveTheCupBelowIt) {
    Build(120);
    int cup3 = Cup(3)->SiblingIndex();
    coins->NewItemDroppedInCup(Cup(1), Cup(3));
    // Cup 1 takes the index cup 3 had, and cup 3 moves down by one to make room, so the order
    // becomes 2, 3, 1 and the upper cup is drawn last.
    EXPECT_EQ(Cup(1)->SiblingIndex(), cup3);
    EXPECT_GT(Cup(1)->SiblingIndex(), Cup(3)->SiblingIndex());
    // After the first drop cup 3 already comes later than cup 2.
    coins->NewItemDroppedInCup(Cup(3), Cup(2));
    EXPECT_GT(Cup(3)->SiblingIndex(), Cup(2)->SiblingIndex()) << "already drawn later: the order stays";
}

TEST_F(CoinsTest, ThePlayerSolvesItByDragging) {
    Build(120);
    const int perCup[] = {4, 3, 3};
    int next = 0;
    for (int c = 0; c < 3; ++c) {
        // `next` runs on across the cups, so each drag picks up a coin that is still on the table,
        // from wherever it lies.
        for (int k = 0; k < perCup[c]; ++k, ++next) Drag(Coin(next)->Position().XY(), {CupXs[c], CupY});
    }
    EXPECT_EQ(ShownPictures(1), 4);
    EXPECT_EQ(ShownPictures(2), 3);
    EXPECT_EQ(ShownPictures(3), 3);
    Drag({CupXs[0], CupY}, {CupXs[1], CupY});
    // The upper cup takes the lower cup's x and stands one step of 120 higher, at 1020.
    EXPECT_EQ(Cup(1)->Position(), (Vector3{CupXs[1], CupY + 120, 0}));
    coins->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{"right"});
}

// A banner that came up after the start lifts the table; a missed cup goes
// back to its place on the lifted table, not to where it stood at the start.
TEST_F(CoinsTest, ACupReleasedOffTheOtherCupsGoesBackToItsPlaceOnTheTable) {
    Build(120);
    // This leaves cup 3 stacked on cup 1 at 240, 1020, so the later miss starts from a spot that
    // is not its own.
    Drag({CupXs[2], CupY}, {CupXs[0], CupY});
    ASSERT_EQ(Cup(3)->Position().x, CupXs[0]);
    LiftTable(90);
    // The grab point adds up the cup line at 900, the step of 120 and the lift of 90. The release
    // point is far above every cup.
    Drag({CupXs[0], CupY + 120 + 90}, {540, 1600});  // picked off the stack, dropped on the open table
    // The cup returns to its own column at 840 and to 990, the cup line plus the lift. Going back
    // to the stack or to the unlifted 900 would both fail.
    EXPECT_EQ(Cup(3)->Position(), (Vector3{CupXs[2], CupY + 90, 0}));
    // Called directly, since no coin in the scene is wired to it. The coin has to stay at 390, its
    // starting 300 plus the lift.
    coins->ReturnCupToOriginalPlace(Coin(0));
    EXPECT_EQ(Coin(0)->Position().XY(), (Vector2{100, 300 + 90})) << "only cups are put back";
}

}  // namespace
}  // namespace Engine
