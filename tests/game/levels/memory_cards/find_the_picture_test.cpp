/*
 * Tests the game of finding a pictured card: the cards lie face up for a preview, turn over, and
 * then one picture is framed for the player to match with a single tap. The tests load level 7 or
 * 32 through CardsTest, take the game component from its board and move time on by hand, so a
 * delay is proved by looking just before and just after its end. Listeners count wrong finds and
 * finishes. The first frame deals the cards, so a test that needs other faces loads the scene
 * unstarted, changes the face list and only then steps.
 */
#include "game/levels/memory_cards/game_manager_for_find_mode.h"

#include "cards_fixture.h"
#include "game/managers/game_manager.h"

namespace Resources::Scripts::Levels::Level9 {
namespace {

using Level1::CountNames;
using Level1::DealtFaceNames;

constexpr const char* BoardPath = "/Canvas/LevelElementsPanel/Board";
constexpr const char* BlockerPath = "/Canvas/LevelElementsPanel/Board/Blocker";

class FindThePictureTest : public Level1::CardsTest {
protected:
    // Zero cards keeps the scene's own number; a positive count is written into the AddButtons
    // data before the load. With start false no frame has run yet, so the caller can still change
    // allPuzzleImages and must step once before reading the deal.
    GameManagerForFindMode& OpenFind(int cards = 0, bool start = true) {
        cardsPath = std::string(BoardPath) + "/Tray/Cards/";
        if (cards > 0) Open(7, "AddButtons", [cards](nlohmann::json& c) { c["numberOfButtons"] = cards; }, start);
        else Open(7, "", nullptr, start);
        auto* game = h.Get<GameManagerForFindMode>(BoardPath);
        EXPECT_NE(game, nullptr);
        game->wrongFindMade.AddListener([this] { ++wrongFinds; });
        game->gameFinished.AddListener([this] { ++finished; });
        return *game;
    }
    // Empty while no picture is framed, which is how the tests see that the preview hides the
    // question.
    std::string Wanted(const GameManagerForFindMode& game) {
        Engine::Image* image = game.imageToFind.Get();
        return image && image->sprite ? image->sprite->Name() : "";
    }
    std::string Dealt(const GameManagerForFindMode& game, int k) {
        return game.gamePuzzleImages[static_cast<std::size_t>(k)]->Name();
    }
    // First card whose face matches (same true) or differs (same false), or -1 if there is none.
    // With faces A, A, B, asking for A gives 0 when same is true and 2 when it is false. Needs a
    // dealt picture for each button it looks at.
    int CardWith(const GameManagerForFindMode& game, const std::string& face, bool same) {
        for (int k = 0; k < static_cast<int>(game.puzzleButtons.size()); ++k) {
            if ((Dealt(game, k) == face) == same) return k;
        }
        return -1;
    }
    void EndPreview() { h.StepSeconds(GameManagerForFindMode::PreviewSeconds + 0.05); }

    // Each test gets a new fixture, so the counts start at zero; they cover only events raised
    // after the listeners were added.
    int wrongFinds = 0;
    int finished = 0;
};

TEST_F(FindThePictureTest, TheLevelDealsItsTwelveFacesOntoTwelveCardsAndPreviewsThem) {
    GameManagerForFindMode& game = OpenFind();
    ASSERT_EQ(game.puzzleButtons.size(), 12u);
    ASSERT_EQ(game.gamePuzzleImages.size(), 12u) << "every dealt picture lies on the board";
    std::map<std::string, int> expected;
    // Twelve faces are loaded, but only the first six are dealt, each twice.
    for (int i = 0; i < 6; ++i) expected[DealtFaceNames()[static_cast<std::size_t>(i)]] = 2;
    EXPECT_EQ(CountNames(game.gamePuzzleImages), expected);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Shown(k), Dealt(game, k)) << "card " << k << " shows its face";
    EXPECT_TRUE(game.Previewing());
    EXPECT_EQ(Wanted(game), "");

    // Taps during the preview reach no card.
    Tap(0);
    // A second is longer than either judgement delay, so a tap that had reached a card would have
    // been counted by now.
    h.StepSeconds(1);
    EXPECT_EQ(wrongFinds + finished, 0);
    EXPECT_TRUE(game.Previewing());
}

struct DealCase {
    int faces;
    int cards;
    std::vector<int> dealt;  // indexes into the faces, before the shuffle, as a multiset
};

class FindDealTest : public FindThePictureTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(FindDealTest, DealsFromFacesAndCardsAsTheRuleSays) {
    const DealCase& c = GetParam();
    GameManagerForFindMode& game = OpenFind(c.cards, false);
    // Keeps the first faces of the loaded list. The count must not exceed the twelve loaded, or
    // the new entries would hold no sprite.
    game.allPuzzleImages.resize(static_cast<std::size_t>(c.faces));
    h.Step();
    std::map<std::string, int> expected;
    for (int i : c.dealt) ++expected[DealtFaceNames()[static_cast<std::size_t>(i)]];
    EXPECT_EQ(CountNames(game.gamePuzzleImages), expected);
    // Pictures and cards can differ in number: with 12 faces on 9 cards only the first nine of the
    // twelve entries can be compared with a card.
    for (int k = 0; k < c.cards && k < static_cast<int>(game.gamePuzzleImages.size()); ++k) {
        EXPECT_EQ(Shown(k), Dealt(game, k)) << "card " << k;
    }
}

// In these rows the deal has as many entries as the larger of the two counts. When faces outnumber
// cards, only the first half of them, rounded down, is used: 5 faces give 0 and 1, repeated until
// five entries are filled, so 0 comes a third time.
INSTANTIATE_TEST_SUITE_P(
    Counts, FindDealTest,
    ::testing::Values(
        // More faces than cards: as many entries as faces, three of them on no card.
        DealCase{12, 9, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
        // Odd face count: face 0 a third time.
        DealCase{5, 4, {0, 1, 0, 1, 0}},
        // Fewer faces than cards: cycle through all of them.
        DealCase{4, 9, {0, 1, 2, 3, 0, 1, 2, 3, 0}}),
    [](const ::testing::TestParamInfo<DealCase>& deal) {
        return std::to_string(deal.param.faces) + "FacesOn" + std::to_string(deal.param.cards) + "Cards";
    });

// Level 32 deals five dice from a folder that also holds a die's shadow, and
// the look-again button deals them again at no cost.
TEST_F(FindThePictureTest, AFaceCountDealsOnlyTheFolderFirstFacesAndLookAgainRedeals) {
    // Level 32 keeps its board under Puzzle, so OpenFind's paths do not fit and the setup is done
    // here.
    cardsPath = "/Canvas/LevelElementsPanel/Puzzle/Board/Tray/Cards/";
    Open(32);
    auto* game = h.Get<GameManagerForFindMode>("/Canvas/LevelElementsPanel/Puzzle/Board");
    ASSERT_NE(game, nullptr);
    game->wrongFindMade.AddListener([this] { ++wrongFinds; });
    std::vector<std::string> loaded;
    for (const auto& f : game->allPuzzleImages) loaded.push_back(f->Name());
    // Compared as an ordered list, so a change in loading order fails here, while the deal below
    // is compared by counts because it is shuffled.
    EXPECT_EQ(loaded, (std::vector<std::string>{"die_1", "die_2", "die_3", "die_4", "die_6"}));
    const std::map<std::string, int> twice = {{"die_1", 2}, {"die_2", 2}, {"die_3", 2}, {"die_4", 2}, {"die_6", 2}};
    EXPECT_EQ(CountNames(game->gamePuzzleImages), twice);

    EndPreview();
    ASSERT_FALSE(game->Previewing());
    TapPath("/Canvas/LevelElementsPanel/Puzzle/LookAgain");
    EXPECT_TRUE(game->Previewing()) << "a new preview";
    EXPECT_EQ(Wanted(*game), "") << "no picture framed while the dice show";
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Shown(k), Dealt(*game, k)) << "card " << k << " face up again";
    EndPreview();
    EXPECT_NE(Wanted(*game), "");
    EXPECT_EQ(CountNames(game->gamePuzzleImages), twice);
    EXPECT_EQ(wrongFinds, 0) << "looking again is free";
    ASSERT_NE(Managers::GameManager::Instance, nullptr);
    EXPECT_EQ(Managers::GameManager::Instance->livesLeft, Managers::GameManager::MaxLives);
}

TEST_F(FindThePictureTest, AFaceCountBeyondTheFolderIsReportedAndEveryFaceIsDealt) {
    cardsPath = std::string(BoardPath) + "/Tray/Cards/";
    // The count is changed in the scene data before loading, so the component meets it as it would
    // a wrong value in a level file.
    Open(7, "GameManagerForFindMode", [](nlohmann::json& c) { c["faceCount"] = 40; });
    auto* game = h.Get<GameManagerForFindMode>(BoardPath);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->allPuzzleImages.size(), DealtFaceNames().size());
    EXPECT_TRUE(h.Logs().AnyErrorContains("faceCount 40"));
}

TEST_F(FindThePictureTest, AFolderTooSmallToDealFromIsReportedNotACrash) {
    GameManagerForFindMode& game = OpenFind(9, false);
    game.allPuzzleImages.clear();
    h.Step();
    // A restart must cope with the empty face list just as the first frame did.
    game.RestartGame();
    // The picture to find is framed when the preview ends, so time runs past that moment with
    // nothing to choose from.
    h.StepSeconds(GameManagerForFindMode::PreviewSeconds + 0.2);
    EXPECT_TRUE(game.gamePuzzleImages.empty());
    EXPECT_TRUE(h.Logs().AnyErrorContains("no card was dealt"));
}

TEST_F(FindThePictureTest, AfterThePreviewTheCardsHideAndAPictureOnTheBoardIsShown) {
    GameManagerForFindMode& game = OpenFind();
    // The two steps add up to 0.05 seconds past the preview, so its end is pinned to a window of
    // 0.15 seconds.
    h.StepSeconds(GameManagerForFindMode::PreviewSeconds - 0.1);
    EXPECT_TRUE(game.Previewing());
    h.StepSeconds(0.15);
    EXPECT_FALSE(game.Previewing());
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(Shown(k), "card_back") << "card " << k;
        EXPECT_TRUE(Clickable(k)) << "card " << k;
    }
    EXPECT_GE(CardWith(game, Wanted(game), true), 0) << Wanted(game) << " lies on the board";
}

TEST_F(FindThePictureTest, ARightCardFinishesAndAWrongOneAfterwardsStillRestarts) {
    GameManagerForFindMode& game = OpenFind();
    EndPreview();
    const std::string wanted = Wanted(game);
    // Both cards are picked before any tap, while a picture is framed; after a wrong card restarts
    // the game, Wanted is empty again.
    const int right = CardWith(game, wanted, true);
    const int wrong = CardWith(game, wanted, false);
    Tap(right);
    EXPECT_EQ(Shown(right), wanted);
    h.StepSeconds(0.45);
    EXPECT_EQ(finished, 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Active("/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Clickable(right));

    // In the level the finish panel now covers the board; the cards themselves still answer.
    Card(wrong)->GetComponent<Engine::Button>()->Click();
    // A wrong card is judged between 0.65 and 0.75 seconds after its tap, later than a right one,
    // which takes between 0.45 and 0.55.
    h.StepSeconds(0.75);
    EXPECT_EQ(wrongFinds, 1) << "the other cards still answer";
    EXPECT_TRUE(game.Previewing());
}

TEST_F(FindThePictureTest, AWrongCardCostsAMoveAndStartsOverWithANewPreview) {
    GameManagerForFindMode& game = OpenFind();
    EndPreview();
    const int wrong = CardWith(game, Wanted(game), false);
    // Its face differs from the first card's, so it may even be the wanted one; had the tap been
    // accepted, the card would not still show its back.
    const int other = CardWith(game, Dealt(game, wrong), false);
    Tap(wrong);
    Tap(other);
    EXPECT_EQ(Shown(other), "card_back") << "a second card waits for the first one's judgement";
    h.StepSeconds(0.65);
    EXPECT_EQ(wrongFinds, 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(wrongFinds, 1);
    EXPECT_TRUE(Active("/Canvas/Menu/WrongAnswerPanel")) << "the scene shows the wrong answer";
    ASSERT_NE(Managers::GameManager::Instance, nullptr);
    EXPECT_EQ(Managers::GameManager::Instance->livesLeft, Managers::GameManager::MaxLives) << "one wrong move is free";

    EXPECT_TRUE(game.Previewing());
    EXPECT_EQ(Wanted(game), "");
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Shown(k), Dealt(game, k)) << "card " << k << " shows its face again";
    EXPECT_TRUE(Clickable(wrong));
    // The new preview began within the last 0.1 seconds. If that was 0.05 seconds ago, this step
    // stops 0.05 short of its end and the next one goes 0.1 past it.
    h.StepSeconds(GameManagerForFindMode::PreviewSeconds - 0.1);
    EXPECT_TRUE(game.Previewing());
    h.StepSeconds(0.15);
    EXPECT_NE(Wanted(game), "");
    EXPECT_EQ(wrongFinds, 1);
}

TEST_F(FindThePictureTest, RestartDuringThePreviewStartsTheFiveSecondsAgain) {
    GameManagerForFindMode& game = OpenFind();
    h.StepSeconds(3);
    game.RestartGame();
    // The first preview had 3 seconds behind it, so its end falls well inside this wait; if the
    // restart left it pending, the cards would turn over too early.
    h.StepSeconds(GameManagerForFindMode::PreviewSeconds - 0.1);
    EXPECT_TRUE(game.Previewing()) << "the first preview's end was dropped";
    h.StepSeconds(0.15);
    EXPECT_FALSE(game.Previewing());
    EXPECT_NE(Wanted(game), "");
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level9
