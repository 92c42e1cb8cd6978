/*
 * Checks the managers behind several drag-and-drop riddles on small canvas scenes that are built
 * as JSON and loaded into the UI fixture. Each fixture describes its objects, loads them through a
 * shared helper and then fetches the manager under test by path. The tests report drops by calling
 * the manager directly, except for the red ball, which is really dragged so that its drop event is
 * covered too. Results are read from which objects are active, what they show and where they
 * stand, and from the probe, which records the events the manager fires in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/levels/small_drop/drop_text_changer.h"
#include "game/levels/small_drop/image_changer.h"
#include "game/levels/small_drop/level7.h"
#include "game/levels/small_drop/money_manager.h"
#include "game/levels/small_drop/red_ball_manager.h"
#include "game/user_actions/probe.h"
#include "support/case_name.h"

namespace Engine {
namespace {

using Resources::Scripts::Levels::Level2::DropTextChanger;
using Resources::Scripts::Levels::Level7::Level7;
using Resources::Scripts::Levels::Level74::ImageChanger;
using Resources::Scripts::Levels::Level86::RedBallManager;
using Resources::Scripts::Levels::Level93::MoneyManager;
using Calls = std::vector<std::string>;

// Works on its own copy of the object, so the result has to be used: passing an object in does not
// deactivate the caller's one.
Json Inactive(Json object) {
    object["active"] = false;
    return object;
}

class SmallDropTest : public UiTest {
protected:
    // The probe type is registered before the load because the scene's "/Log" object is expected
    // to carry it. A failed ASSERT here returns from this helper but not from the Build or SetUp
    // that called it. The test body is still skipped, since googletest does not run it after a
    // fatal failure in SetUp.
    void LoadObjects(Json objects) {
        RegisterActionProbe();
        Load(CanvasSceneWithLog(std::move(objects)));
        probe = h.Get<ActionProbe>("/Log");
        ASSERT_NE(probe, nullptr);
    }
    // The name is a path below the canvas, so "Place1/FirstPicture" reaches a child of a place.
    SceneObject* Find(const std::string& name) { return h.Find("/Canvas/" + name); }

    ActionProbe* probe = nullptr;
};

// ---- sticks

class SticksTest : public SmallDropTest {
protected:
    void SetUp() override { Build(false); }
    // Three places stand side by side, each with two hidden pictures as children 0 and 1. The flag
    // decides whether a drop picks its picture by which stick it is (false) or by whether it comes
    // first or second (true).
    void Build(bool picturesInDropOrder) {
        Json places = Json::array();
        for (int i = 0; i < 3; ++i) {
            // The left edges come out at 100, 400 and 700, so the places, 200 wide, do not
            // overlap.
            places.push_back(Box("Place" + std::to_string(i), 100.0f + 300.0f * static_cast<float>(i), 1000, 200, 200,
                                 Json::array({ImageComponent()}),
                                 Json::array({Inactive(Box("FirstPicture", 0, 0, 10, 10)),
                                              Inactive(Box("SecondPicture", 0, 0, 10, 10))})));
        }
        // The manager refers to the places by path, and its completion event is wired to the
        // probe, where it shows up as the call "complete".
        places.push_back(Json{{"name", "Sticks"},
                              {"components", Json::array({Json{{"type", "Level7"},
                                                               {"dropAreas", {"/Canvas/Place0", "/Canvas/Place1",
                                                                              "/Canvas/Place2"}},
                                                               {"levelComplete", {Wire("Mark", "complete")}},
                                                               {"picturesInDropOrder", picturesInDropOrder}}})}});
        places.push_back(Box("FirstStick", 0, 0, 10, 10));
        places.push_back(Box("SecondStick", 20, 0, 10, 10));
        LoadObjects(places);
        // The component is fetched after the load, because it does not exist before the scene
        // does.
        sticks = h.Get<Level7>("/Canvas/Sticks");
    }
    Level7* sticks = nullptr;
};

// SecondStick is dropped first on purpose: it must show SecondPicture, which proves that the stick
// and not the drop order picks the picture. The same drop hides the two places that were not
// chosen and completes nothing yet; the event fires once, with the second stick.
TEST_F(SticksTest, TheFirstStickChoosesThePlaceAndTheSecondCompletes) {
    sticks->NewItemDropped(Find("SecondStick"), Find("Place1"));
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_FALSE(Find("SecondStick")->ActiveSelf());
    EXPECT_FALSE(Find("Place0")->ActiveSelf());
    EXPECT_FALSE(Find("Place2")->ActiveSelf());
    EXPECT_TRUE(Find("Place1")->ActiveSelf());
    EXPECT_FALSE(Find("Place1/FirstPicture")->ActiveSelf());
    EXPECT_TRUE(Find("Place1/SecondPicture")->ActiveSelf());

    sticks->NewItemDropped(Find("FirstStick"), Find("Place1"));
    EXPECT_TRUE(Find("Place1/FirstPicture")->ActiveSelf());
    EXPECT_EQ(probe->calls, Calls{"complete"});
}

TEST_F(SticksTest, FirstStickFirstShowsItsOwnPicture) {
    sticks->NewItemDropped(Find("FirstStick"), Find("Place2"));
    EXPECT_TRUE(Find("Place2/FirstPicture")->ActiveSelf());
    EXPECT_FALSE(Find("Place2/SecondPicture")->ActiveSelf());
    sticks->NewItemDropped(Find("SecondStick"), Find("Place2"));
    EXPECT_TRUE(Find("Place2/SecondPicture")->ActiveSelf());
    EXPECT_EQ(probe->calls, Calls{"complete"});
}

// Two raindrops: the first drop dropped shows the single drop, the second the
// merged one, in either order.
class DropsInOrderTest : public SticksTest, public ::testing::WithParamInterface<bool> {
protected:
    // Replaces the base SetUp instead of extending it, so the scene is built once, with the flag
    // on.
    void SetUp() override { Build(true); }
};

// Both orders expect the same pictures. With SecondStick first, FirstPicture shows, which is the
// opposite of what SticksTest expects from the same drop.
TEST_P(DropsInOrderTest, TheFirstDropShowsChildZeroAndTheSecondChildOne) {
    const bool secondFirst = GetParam();
    sticks->NewItemDropped(Find(secondFirst ? "SecondStick" : "FirstStick"), Find("Place1"));
    EXPECT_TRUE(Find("Place1/FirstPicture")->ActiveSelf());
    EXPECT_FALSE(Find("Place1/SecondPicture")->ActiveSelf());
    EXPECT_TRUE(probe->calls.empty());
    sticks->NewItemDropped(Find(secondFirst ? "FirstStick" : "SecondStick"), Find("Place1"));
    EXPECT_TRUE(Find("Place1/SecondPicture")->ActiveSelf());
    EXPECT_EQ(probe->calls, Calls{"complete"});
}

INSTANTIATE_TEST_SUITE_P(Orders, DropsInOrderTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "SecondStickFirst" : "FirstStickFirst"; });

// ---- red ball

class RedBallTest : public SmallDropTest {
protected:
    void SetUp() override { Build(false); }
    // With laterDropsCount false a seventh drop leaves the count at six; with it true the drop
    // counts and turns a right answer into a wrong one.
    void Build(bool laterDropsCount) {
        Json objects = Json::array();
        Json areas = Json::array();
        for (int i = 0; i < 7; ++i) {
            // Places are 110 wide and start every 120, so they leave gaps of 10. They run from 100
            // to 930.
            Json area = Box("Place" + std::to_string(i), 100.0f + 120.0f * static_cast<float>(i), 1200, 110, 110,
                            Json::array({ImageComponent()}));
            // Place 0 alone starts active; the manager is expected to show the next one after each
            // counted drop.
            if (i > 0) area = Inactive(area);
            objects.push_back(area);
            areas.push_back("/Canvas/Place" + std::to_string(i));
        }
        // The ball and the manager get the same list of places. A drop over one of them makes
        // DragAndDrop call RedBallDropped on the manager, so the tests need no direct call to
        // count a throw.
        Json ball = Box("Ball", 540, 400, 96, 96,
                        Json::array({ImageComponent(),
                                     Json{{"type", "DragAndDrop"},
                                          {"dropAreas", areas},
                                          {"itemDroppedOverDropArea",
                                           {Json{{"target", "/Canvas/Manager"},
                                                 {"component", "RedBallManager"},
                                                 {"op", "RedBallDropped"}}}}}}));
        // With the pivot in the middle, the ball's position is its centre, so a drag that starts
        // at (540, 400) takes hold of it there.
        ball["rect"]["pivot"] = {0.5, 0.5};
        objects.push_back(ball);
        objects.push_back(Json{{"name", "Manager"},
                               {"components", Json::array({Json{{"type", "RedBallManager"},
                                                                {"redBall", "/Canvas/Ball"},
                                                                {"dropAreas", areas},
                                                                {"laterDropsCount", laterDropsCount},
                                                                {"userMadeWrongAnswer", {Wire("Mark", "wrong")}},
                                                                {"userMadeCorrectAnswer", {Wire("Mark", "right")}}}})}});
        LoadObjects(objects);
        manager = h.Get<RedBallManager>("/Canvas/Manager");
    }
    // Drags the ball onto the centre of the place shown now.
    void DropOnPlace(int place) {
        // A place's centre is its corner plus half of 110: 100 + 55 = 155 across and 1200 + 55 =
        // 1255 down the other axis. Place 3 is thus hit at (515, 1255). The drag starts at the
        // ball's home, so it relies on the ball having gone back after the drop before.
        Drag({540, 400}, {155.0f + 120.0f * static_cast<float>(place), 1255});
    }
    RedBallManager* manager = nullptr;
};

TEST_F(RedBallTest, SixDropsWalkThePlaceAlongAndPass) {
    // Drops 0 to 4 each land on the place that is active at that moment, and the fifth one brings
    // up Place5.
    for (int i = 0; i < 5; ++i) DropOnPlace(i);
    EXPECT_TRUE(Find("Place5")->ActiveSelf());
    EXPECT_FALSE(Find("Place4")->ActiveSelf());
    EXPECT_EQ(Find("Ball")->Position().XY(), (Vector2{540, 400})) << "the ball goes back after each drop";
    // Checking at five drops records "wrong". The check does not reset the count, so one more drop
    // is enough for "right".
    manager->CheckAnswer();
    DropOnPlace(5);
    EXPECT_TRUE(Find("Place6")->ActiveSelf());
    manager->CheckAnswer();
    // No place follows the seventh, so Place6 stays up and the count stays at six. The third check
    // therefore still records "right".
    DropOnPlace(6);  // the seventh only returns the ball
    EXPECT_TRUE(Find("Place6")->ActiveSelf());
    EXPECT_EQ(manager->TimesDropped(), 6);
    EXPECT_EQ(Find("Ball")->Position().XY(), (Vector2{540, 400}));
    manager->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{"wrong", "right", "right"}));
}

// A riddle whose lure is seven drops: the seventh lands on the last place,
// counts and hides it, so seven is wrong; there is nowhere to drop an eighth.
class RedBallLaterDropsTest : public RedBallTest {
protected:
    void SetUp() override { Build(true); }
};

// Six drops pass, and the seventh then spoils the answer, so the probe holds "right" followed by
// "wrong".
TEST_F(RedBallLaterDropsTest, ASeventhDropCountsAndMakesTheAnswerWrong) {
    for (int i = 0; i < 6; ++i) DropOnPlace(i);
    manager->CheckAnswer();
    DropOnPlace(6);
    EXPECT_EQ(manager->TimesDropped(), 7);
    EXPECT_FALSE(Find("Place6")->ActiveSelf());
    // Place6 is hidden by now, so this drag ends over no active place and the manager hears of no
    // drop.
    DropOnPlace(6);
    EXPECT_EQ(manager->TimesDropped(), 7) << "no place is left to drop on";
    manager->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{"right", "wrong"}));
}

TEST_F(RedBallTest, ABallDroppedBesideThePlaceCountsNothing) {
    // The release point lies outside the places, which begin at 1200 on the second axis, so Place0
    // stays active and the count stays at zero.
    Drag({540, 400}, {900, 800});
    manager->CheckAnswer();
    EXPECT_EQ(manager->TimesDropped(), 0);
    EXPECT_TRUE(Find("Place0")->ActiveSelf());
    EXPECT_EQ(probe->calls, Calls{"wrong"});
}

// ---- money

class MoneyTest : public SmallDropTest {
protected:
    // The wallet holds the pictures, seven coins and three notes, all hidden at first. The items
    // to drop are separate objects directly below the canvas.
    void SetUp() override {
        Json coins = Json::array();
        Json notes = Json::array();
        for (int i = 0; i < 7; ++i) coins.push_back(Inactive(Box("Coin" + std::to_string(i), 0, 0, 10, 10)));
        for (int i = 0; i < 3; ++i) notes.push_back(Inactive(Box("Note" + std::to_string(i), 0, 0, 10, 10)));
        Json objects = Json::array({
            Box("Wallet", 300, 1000, 400, 300, Json::array({ImageComponent()}),
                Json::array({Box("Coins", 0, 0, 400, 150, Json::array(), coins),
                             Box("Notes", 0, 150, 400, 150, Json::array(), notes)})),
            Inactive(Box("FirstAnswer", 0, 1500, 10, 10)), Inactive(Box("SecondAnswer", 0, 1600, 10, 10)),
            Json{{"name", "Manager"},
                 {"components", Json::array({Json{{"type", "MoneyManager"},
                                                  {"firstAnswerImage", "/Canvas/FirstAnswer"},
                                                  {"secondAnswerImage", "/Canvas/SecondAnswer"},
                                                  {"answerIsCorrect", {Wire("Mark", "right")}},
                                                  {"answerIsWrong", {Wire("Mark", "wrong")}}}})}}});
        // These items are built alike and the manager gets no list of them, so the name is what
        // tells a coin from a note. Renaming them here would change what the tests drop.
        for (int i = 0; i < 7; ++i) objects.push_back(Box("MetalCoin" + std::to_string(i), 0, 0, 10, 10));
        for (int i = 0; i < 3; ++i) objects.push_back(Box("PaperMoney" + std::to_string(i), 0, 0, 10, 10));
        // An object whose name is neither a coin's nor a note's, for the test of uncounted items.
        objects.push_back(Box("Button", 0, 0, 10, 10));
        LoadObjects(objects);
        manager = h.Get<MoneyManager>("/Canvas/Manager");
    }
    // Drops each item once, coins before notes. The scene has seven coins and three notes, so
    // larger numbers would find no object to drop.
    void Put(int coins, int notes) {
        for (int i = 0; i < coins; ++i) manager->NewItemDropped(Find("MetalCoin" + std::to_string(i)), Find("Wallet"));
        for (int i = 0; i < notes; ++i) manager->NewItemDropped(Find("PaperMoney" + std::to_string(i)), Find("Wallet"));
    }
    MoneyManager* manager = nullptr;
};

struct MoneyCase {
    const char* name;
    int coins;
    int notes;
    const char* expected;
    bool firstShown;
    bool secondShown;
};

class MoneyCheckTest : public MoneyTest, public ::testing::WithParamInterface<MoneyCase> {};

// A coin is worth 1 and a note 5, so 6 + 5 and 1 + 10 both make eleven. The first combination
// shows the first picture, the second one the second picture, and a wrong answer shows neither.
TEST_P(MoneyCheckTest, SixCoinsAndOneNoteOrOneCoinAndTwoNotes) {
    const MoneyCase& c = GetParam();
    Put(c.coins, c.notes);
    manager->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{c.expected});
    EXPECT_EQ(Find("FirstAnswer")->ActiveSelf(), c.firstShown);
    EXPECT_EQ(Find("SecondAnswer")->ActiveSelf(), c.secondShown);
}

// The wrong cases miss eleven on either side: six coins and two notes make 16, seven coins 7, one
// of each 6, and an empty wallet 0. The empty wallet must still record a verdict.
INSTANTIATE_TEST_SUITE_P(Combinations, MoneyCheckTest,
                         ::testing::Values(MoneyCase{"SixCoinsOneNote", 6, 1, "right", true, false},
                                           MoneyCase{"OneCoinTwoNotes", 1, 2, "right", false, true},
                                           MoneyCase{"SixCoinsTwoNotes", 6, 2, "wrong", false, false},
                                           MoneyCase{"SevenCoins", 7, 0, "wrong", false, false},
                                           MoneyCase{"Nothing", 0, 0, "wrong", false, false},
                                           MoneyCase{"OneCoinOneNote", 1, 1, "wrong", false, false}),
                         Engine::CaseName());

// Other prices: the total and the piece limit come from the scene; the most
// notes that fit show the second picture.
struct PriceCase {
    const char* name;
    int total;
    int maxPieces;
    int coins;
    int notes;
    const char* expected;
    bool secondShown;
};

class MoneyPriceTest : public MoneyTest, public ::testing::WithParamInterface<PriceCase> {};

// A right answer needs both the exact total and no more pieces than the limit. FirstAnswer stays
// hidden in every case, because each right one here already uses the most notes that fit its
// price.
TEST_P(MoneyPriceTest, TheMoneyMustAddUpToTheTotalWithinThePieceLimit) {
    const PriceCase& c = GetParam();
    // Both values are set on the loaded manager before anything is dropped or checked, in place of
    // the ones it came with.
    manager->requiredTotal = c.total;
    manager->maxPieces = c.maxPieces;
    Put(c.coins, c.notes);
    manager->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{c.expected});
    EXPECT_FALSE(Find("FirstAnswer")->ActiveSelf());
    EXPECT_EQ(Find("SecondAnswer")->ActiveSelf(), c.secondShown);
}

// One coin for a price of 1 shows the second picture, since no note fits and zero notes is the
// most possible. For 6, a coin and a note make 1 + 5 in two pieces and pass, while six coins reach
// the same total but break the limit of two. A note for 4 overshoots by 1.
INSTANTIATE_TEST_SUITE_P(Prices, MoneyPriceTest,
                         ::testing::Values(PriceCase{"OneIsOneCoin", 1, 7, 1, 0, "right", true},
                                           PriceCase{"OneIsNotTwoCoins", 1, 7, 2, 0, "wrong", false},
                                           PriceCase{"FourIsNotANote", 4, 7, 0, 1, "wrong", false},
                                           PriceCase{"SixWithinTwoPieces", 6, 2, 1, 1, "right", true},
                                           PriceCase{"SixCoinsAreTooMany", 6, 2, 6, 0, "wrong", false}),
                         Engine::CaseName());

// Coins and notes are counted apart, and each count picks the next picture of its own kind: two
// coins light Coin0 and Coin1, while the note that follows lights Note0 and not Note2. The dropped
// item itself disappears.
TEST_F(MoneyTest, EachItemShowsAsTheNextPictureOfItsKind) {
    Put(2, 1);
    EXPECT_FALSE(Find("MetalCoin0")->ActiveSelf());
    EXPECT_TRUE(Find("Wallet/Coins/Coin0")->ActiveSelf());
    EXPECT_TRUE(Find("Wallet/Coins/Coin1")->ActiveSelf());
    EXPECT_FALSE(Find("Wallet/Coins/Coin2")->ActiveSelf());
    EXPECT_TRUE(Find("Wallet/Notes/Note0")->ActiveSelf());
    EXPECT_FALSE(Find("Wallet/Notes/Note1")->ActiveSelf());
}

// The item is hidden like a counted one, but neither count moves.
TEST_F(MoneyTest, AnItemOfNeitherKindDisappearsUncounted) {
    manager->NewItemDropped(Find("Button"), Find("Wallet"));
    EXPECT_FALSE(Find("Button")->ActiveSelf());
    EXPECT_EQ(manager->Coins(), 0);
    EXPECT_EQ(manager->Notes(), 0);
}

// ---- slots that copy text or pictures

const std::string Fruits = "Graphics/Textures/Levels/Level1/Fruits/";

class SlotsTest : public SmallDropTest {
protected:
    // Two independent managers share the scene, one copying text and one copying pictures. Each
    // lists its draggable items under "startingNumbers", also the one that handles pictures.
    void SetUp() override {
        Json objects = Json::array({
            Box("Seven", 200, 300, 100, 100, Json::array({ImageComponent(), Json{{"type", "Text"}, {"text", "7"}}})),
            Box("Nine", 400, 300, 100, 100, Json::array({ImageComponent(), Json{{"type", "Text"}, {"text", "9"}}})),
            Box("Slot", 300, 1000, 100, 100, Json::array({ImageComponent(), Json{{"type", "Text"}, {"text", "?"}}})),
            Box("Apple", 600, 300, 100, 100, Json::array({ImageComponent({{"sprite", Fruits + "01_apple"}})})),
            Box("Pear", 800, 300, 100, 100, Json::array({ImageComponent({{"sprite", Fruits + "07_pear"}})})),
            Box("Frame", 700, 1000, 100, 100, Json::array({ImageComponent()})),
            Json{{"name", "Numbers"},
                 {"components", Json::array({Json{{"type", "DropTextChanger"},
                                                  {"startingNumbers", {"/Canvas/Seven", "/Canvas/Nine"}}}})}},
            Json{{"name", "Pictures"},
                 {"components", Json::array({Json{{"type", "ImageChanger"},
                                                  {"startingNumbers", {"/Canvas/Apple", "/Canvas/Pear"}}}})}}});
        LoadObjects(objects);
        numbers = h.Get<DropTextChanger>("/Canvas/Numbers");
        pictures = h.Get<ImageChanger>("/Canvas/Pictures");
    }
    DropTextChanger* numbers = nullptr;
    ImageChanger* pictures = nullptr;
};

TEST_F(SlotsTest, ANumberReplacesTheSlotsTextAndGoesBack) {
    // Moving the item first makes the return visible. The (200, 300) expected below has to come
    // from a position the manager knew before this move.
    Find("Seven")->SetPosition({300, 1000, 0});  // where a drag would leave it
    numbers->NewItemDroppedOverDropArea(Find("Seven"), Find("Slot"));
    EXPECT_EQ(Find("Slot")->GetComponent<Text>()->text, "7");
    EXPECT_EQ(Find("Seven")->Position().XY(), (Vector2{200, 300}));
    // A second drop overwrites the slot. Seven still reads "7" afterwards, so the text is copied
    // and not swapped with the slot's.
    numbers->NewItemDroppedOverDropArea(Find("Nine"), Find("Slot"));
    EXPECT_EQ(Find("Slot")->GetComponent<Text>()->text, "9");
    EXPECT_EQ(Find("Seven")->GetComponent<Text>()->text, "7") << "the number keeps its own text";
}

struct TurnCase {
    const char* name;
    float itemAngle;
    float slotAngle;
};

class ImageTurnTest : public SlotsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ImageTurnTest, TheSlotTakesThePictureAndOnlyAnExactHalfTurn) {
    // Starting from 180 makes an expected 0 meaningful: the drop has to reset the slot's angle,
    // not just leave it alone.
    Find("Frame")->SetEulerAngles({0, 0, 180});  // a slot turned by an earlier drop
    Find("Pear")->SetEulerAngles({0, 0, GetParam().itemAngle});
    Find("Pear")->SetPosition({700, 1000, 0});
    pictures->NewItemDroppedOverDropArea(Find("Pear"), Find("Frame"));
    auto* frame = Find("Frame")->GetComponent<Image>();
    EXPECT_EQ(frame->sprite, Find("Pear")->GetComponent<Image>()->sprite);
    EXPECT_TRUE(frame->preserveAspect);
    // The comparison is exact. A turn of -180 is expected to read back as 180, while 90 and 179.5
    // both leave the slot upright at 0.
    EXPECT_EQ(Find("Frame")->EulerAngles(), (Vector3{0, 0, GetParam().slotAngle}));
    EXPECT_EQ(Find("Pear")->Position().XY(), (Vector2{800, 300}));
}

INSTANTIATE_TEST_SUITE_P(Turns, ImageTurnTest,
                         ::testing::Values(TurnCase{"Upright", 0, 0}, TurnCase{"HalfTurn", 180, 180},
                                           TurnCase{"HalfTurnTheOtherWay", -180, 180},
                                           TurnCase{"QuarterTurn", 90, 0}, TurnCase{"NearlyHalf", 179.5f, 0}),
                         Engine::CaseName());

}  // namespace
}  // namespace Engine
