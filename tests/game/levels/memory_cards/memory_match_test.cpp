/*
 * Plays the memory card game in loaded level scenes by tapping cards, then checks the deal, the
 * matching, the count of wrong matches, the finish and the restart. Tests read the dealt faces out
 * of the manager and choose matching or differing positions from them, so they do not depend on
 * how the cards were shuffled. The manager's two events feed the counters wrongMatches and
 * finished. A pair resolves some time after its second tap, so time has to be stepped before the
 * result is checked or another card is turned. The path prefix cardsPath has to be set before
 * cards are tapped by number.
 */
#include "game/levels/memory_cards/game_manager_for_normal_mode.h"

#include "cards_fixture.h"
#include "game/managers/game_manager.h"

namespace Resources::Scripts::Levels::Level1 {
namespace {

constexpr const char* BoardPath = "/Canvas/LevelElementsPanel/Board";

class MemoryMatchTest : public CardsTest {
protected:
    // The edit is applied to the AddButtons component, which holds numberOfButtons; a test that
    // changes a field of the game manager itself calls Open directly. The listeners are added
    // after the scene is open, so the counters cover what the test does and not the loading.
    GameManagerForNormalMode& OpenMemory(const std::function<void(nlohmann::json&)>& editCards = nullptr) {
        cardsPath = std::string(BoardPath) + "/Cards/";
        Open(6, "AddButtons", editCards);
        auto* game = h.Get<GameManagerForNormalMode>(BoardPath);
        EXPECT_NE(game, nullptr);
        game->userMadeWrongMatch.AddListener([this] { ++wrongMatches; });
        game->gameFinished.AddListener([this] { ++finished; });
        return *game;
    }
    // Gives the face dealt to position k whether or not the card is turned, while Shown gives the
    // picture the card displays at the moment. Comparing the two tells whether a card is face up.
    std::string Face(const GameManagerForNormalMode& game, int k) {
        return game.gamePuzzleImages[static_cast<std::size_t>(k)]->Name();
    }
    // Positions of the two cards of a face, and of cards showing other faces.
    int PartnerOf(const GameManagerForNormalMode& game, int k) {
        // Scans from position 0 and skips k itself. If one face lies at 0 and 9, PartnerOf(0) is 9
        // and PartnerOf(9) is 0; a face dealt once gives -1.
        for (int p = 0; p < static_cast<int>(game.gamePuzzleImages.size()); ++p) {
            if (p != k && Face(game, p) == Face(game, k)) return p;
        }
        return -1;
    }
    // The list holds positions, not faces: the result is the lowest position whose face differs
    // from the faces at those positions. With {0} that is position 1, or 2 when position 1 holds
    // the partner of card 0. A listed position cannot come back, because its face equals itself.
    int OtherThan(const GameManagerForNormalMode& game, std::initializer_list<int> faces) {
        for (int p = 0; p < static_cast<int>(game.gamePuzzleImages.size()); ++p) {
            bool differs = true;
            for (int f : faces) differs = differs && Face(game, p) != Face(game, f);
            if (differs) return p;
        }
        return -1;
    }
    // The settle time has to outlast the pause before a pair resolves, otherwise the next tap is
    // ignored. The tests use 0.8 s for a mismatch and 0.6 s for a match, whose pause is half a
    // second.
    void TurnPair(int a, int b, float settle) {
        Tap(a);
        Tap(b);
        h.StepSeconds(settle);
    }

    // Both counters start at zero in each test, because GoogleTest builds a new fixture object for
    // every test.
    int wrongMatches = 0;
    int finished = 0;
};

TEST_F(MemoryMatchTest, SixteenCardsGetEightFacesTwiceWithoutTheFolderFifthPicture) {
    GameManagerForNormalMode& game = OpenMemory();

    std::vector<std::string> loaded;
    for (const auto& f : game.allPuzzleImages) loaded.push_back(f->Name());
    EXPECT_EQ(loaded, DealtFaceNames()) << "the folder in listing order, 05_lemon left out";

    // Stops the test on a wrong count, because the loop below indexes positions 0 to 15.
    ASSERT_EQ(game.puzzleButtons.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        ASSERT_NE(Card(k), nullptr) << "card " << k;
        // The other tests use one number both to tap a card and to look up its face, which works
        // only while button k belongs to card object k.
        EXPECT_EQ(game.puzzleButtons[static_cast<std::size_t>(k)].Get()->Object(), Card(k)) << "card " << k << " out of place";
        EXPECT_EQ(Shown(k), "card_back");
        EXPECT_TRUE(Clickable(k));
    }
    std::map<std::string, int> expected;
    // Sixteen cards need eight faces, taken from the front of the list. The deal is shuffled, so
    // the comparison is by count per name and not by position.
    for (int i = 0; i < 8; ++i) expected[DealtFaceNames()[static_cast<std::size_t>(i)]] = 2;
    EXPECT_EQ(CountNames(game.gamePuzzleImages), expected);
    EXPECT_EQ(game.PairsToFind(), 8);
    EXPECT_FALSE(Active(std::string(BoardPath) + "/CardTemplate")) << "the template is never a card";
}

// Level 22 deals from its own folder; the fifth picture there is left out too.
TEST_F(MemoryMatchTest, AFacesFolderDealsItsPicturesInsteadOfTheFruit) {
    cardsPath = "/Canvas/LevelElementsPanel/Puzzle/Tray/Cards/";
    Open(22);
    auto* game = h.Get<GameManagerForNormalMode>("/Canvas/LevelElementsPanel/Puzzle/Tray");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->facesFolder, "levels/memory_faces");
    std::vector<std::string> loaded;
    for (const auto& f : game->allPuzzleImages) loaded.push_back(f->Name());
    EXPECT_EQ(loaded, (std::vector<std::string>{"01_smile", "02_wink", "03_grin", "04_surprised", "06_oh", "07_laugh"}));
    // Six pictures dealt twice fill the twelve cards exactly, so each loaded face has to appear.
    ASSERT_EQ(game->puzzleButtons.size(), 12u);
    EXPECT_EQ(CountNames(game->gamePuzzleImages), (std::map<std::string, int>{{"01_smile", 2}, {"02_wink", 2},
                                                                             {"03_grin", 2}, {"04_surprised", 2},
                                                                             {"06_oh", 2}, {"07_laugh", 2}}));
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Shown(k), "card_back") << "card " << k;
}

TEST_F(MemoryMatchTest, AFacesFolderTooSmallIsReportedByNameAndNothingIsDealt) {
    cardsPath = std::string(BoardPath) + "/Cards/";
    // This edit goes to the game manager's own JSON, where facesFolder lives, so OpenMemory and
    // its AddButtons edit do not fit here.
    Open(6, "GameManagerForNormalMode", [](nlohmann::json& c) { c["facesFolder"] = "levels/sticks"; });
    auto* manager = h.Get<GameManagerForNormalMode>(BoardPath);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->gamePuzzleImages.empty());
    EXPECT_TRUE(h.Logs().AnyErrorContains("the folder levels/sticks holds 2 pictures"));
    // With no faces dealt, gamePuzzleImages is empty and the tap has no picture to turn up.
    Tap(0);
    EXPECT_EQ(Shown(0), "card_back") << "an undealt board stays as it is";
}

TEST_F(MemoryMatchTest, AnOddCountDealsFaceZeroAThirdTime) {
    GameManagerForNormalMode& game = OpenMemory([](nlohmann::json& c) { c["numberOfButtons"] = 5; });
    // Five cards make 5 / 2 = 2 pairs, rounded down. The fifth card takes face zero again, giving
    // counts of 3 and 2, and does not add a pair to find.
    EXPECT_EQ(CountNames(game.gamePuzzleImages), (std::map<std::string, int>{{"01_apple", 3}, {"02_banana", 2}}));
    EXPECT_EQ(game.PairsToFind(), 2);
}

TEST_F(MemoryMatchTest, OnlyMismatchesWithAnAlreadySeenCardAreWrongAndEveryThirdCostsALife) {
    GameManagerForNormalMode& game = OpenMemory();
    const int a = 0;
    // The three positions have three different faces, so turning two of them together is a
    // mismatch in whatever order they are used.
    const int b = OtherThan(game, {a});
    const int c = OtherThan(game, {a, b});
    ASSERT_GE(c, 0);

    TurnPair(a, b, 0.8f);
    EXPECT_EQ(wrongMatches, 0) << "two cards never seen may differ";
    // The list keeps positions in the order they were first seen, and a mismatch adds its two
    // cards after it has been judged. That is why this first pair is not wrong.
    EXPECT_EQ(game.clickedPuzzleButtonIndexes, (std::vector<int>{a, b}));
    EXPECT_EQ(Shown(a), "card_back");
    EXPECT_TRUE(Clickable(a) && Clickable(b)) << "a mismatch turns back to clickable";

    TurnPair(c, a, 0.8f);
    EXPECT_EQ(wrongMatches, 1) << "a is seen";
    TurnPair(a, b, 0.8f);
    EXPECT_EQ(wrongMatches, 2) << "both seen: one wrong match, not two";
    // Position c joined in the second mismatch. The third one turned a and b again and added no
    // duplicates.
    EXPECT_EQ(game.clickedPuzzleButtonIndexes, (std::vector<int>{a, b, c}));

    // A matching pair never enters the seen list.
    const int pa = PartnerOf(game, b);
    TurnPair(b, pa, 0.6f);
    EXPECT_EQ(wrongMatches, 2);
    EXPECT_EQ(game.clickedPuzzleButtonIndexes, (std::vector<int>{a, b, c}));
    EXPECT_EQ(Shown(b), Face(game, b));
    EXPECT_FALSE(Clickable(b) || Clickable(pa)) << "a found pair stays face up and disabled";

    ASSERT_NE(Managers::GameManager::Instance, nullptr);
    EXPECT_EQ(Managers::GameManager::Instance->livesLeft, Managers::GameManager::MaxLives);
    // Card b is out of play by now, so the third wrong match uses c and a, which are both seen and
    // still clickable.
    TurnPair(c, a, 0.8f);
    EXPECT_EQ(wrongMatches, 3);
    EXPECT_EQ(Managers::GameManager::Instance->livesLeft, Managers::GameManager::MaxLives - 1)
        << "the scene counts wrong matches as wrong moves: the third costs a life";
    EXPECT_FALSE(Active("/Canvas/Menu/WrongAnswerPanel")) << "a wrong match is no wrong answer";
}

TEST_F(MemoryMatchTest, ClicksOnATurnedCardOrWhileAPairWaitsAreIgnored) {
    GameManagerForNormalMode& game = OpenMemory();
    const int a = 0;
    const int b = OtherThan(game, {a});
    const int c = OtherThan(game, {a, b});

    Tap(a);
    Tap(a);
    EXPECT_EQ(Shown(a), Face(game, a));
    Tap(b);
    EXPECT_EQ(Shown(b), Face(game, b)) << "the second click on a stayed the first guess";
    Tap(c);
    EXPECT_EQ(Shown(c), "card_back") << "a third card waits until the pair resolves";
    h.StepSeconds(0.8f);
    // The ignored tap left no trace: c is missing from the seen list as well as still face down.
    EXPECT_EQ(game.clickedPuzzleButtonIndexes, (std::vector<int>{a, b}));
    Tap(c);
    EXPECT_EQ(Shown(c), Face(game, c)) << "clicks count again after the pair";
}

TEST_F(MemoryMatchTest, TheLastPairFinishesHalfASecondAfterItsSecondCard) {
    GameManagerForNormalMode& game = OpenMemory();
    std::vector<bool> done(16, false);
    int lastSecond = -1;
    for (int k = 0; k < 16; ++k) {
        if (done[static_cast<std::size_t>(k)]) continue;
        int p = PartnerOf(game, k);
        done[static_cast<std::size_t>(k)] = done[static_cast<std::size_t>(p)] = true;
        Tap(k);
        Tap(p);
        lastSecond = p;
        // PairsFound rises when a pair resolves, not when it is tapped. After the seventh pair is
        // tapped it is still 6, so time runs and it becomes 7; after the eighth it is 7, no time
        // is stepped, and the loop ends with the last pair still waiting.
        if (game.PairsFound() < 7) h.StepSeconds(0.6f);
    }
    ASSERT_EQ(game.PairsFound(), 7);
    h.StepSeconds(0.45f);
    EXPECT_EQ(finished, 0) << "not before the pause after card " << lastSecond;
    // 0.45 s and then 0.1 s bracket the half second: nothing at 0.45 s, finished by 0.55 s.
    h.StepSeconds(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(wrongMatches, 0);
    EXPECT_TRUE(Active("/Canvas/Menu/LevelFinishPanel"));
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(Clickable(k)) << "card " << k;
    h.StepSeconds(1);
    EXPECT_EQ(finished, 1) << "finished once";
}

TEST_F(MemoryMatchTest, RestartTurnsAllDownReshufflesAndRemembersSeenPositions) {
    GameManagerForNormalMode& game = OpenMemory();
    const int a = 0;
    const int b = OtherThan(game, {a});
    TurnPair(a, b, 0.8f);
    const int pa = PartnerOf(game, a);
    // The match comes after the mismatch so that the restart has both a found pair to undo and a
    // seen list to keep.
    TurnPair(a, pa, 0.6f);
    ASSERT_EQ(game.PairsFound(), 1);
    std::map<std::string, int> before = CountNames(game.gamePuzzleImages);

    game.RestartGame();
    EXPECT_EQ(game.PairsFound(), 0);
    EXPECT_EQ(CountNames(game.gamePuzzleImages), before) << "the same faces, in a new order";
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Shown(k), "card_back") << "card " << k;
        EXPECT_TRUE(Clickable(k)) << "card " << k;
    }
    EXPECT_EQ(game.clickedPuzzleButtonIndexes, (std::vector<int>{a, b}));
    // Position a is still seen although its face changed: pairing it wrongly with a fresh card is wrong.
    int other = -1;
    // Skips a and b because both are seen; the card must be fresh so that the wrong match can come
    // from a alone. The former partner pa may be chosen, since a matching pair does not enter the
    // seen list.
    for (int p = 0; p < 16 && other < 0; ++p) {
        if (p != a && p != b && Face(game, p) != Face(game, a)) other = p;
    }
    ASSERT_GE(other, 0);
    TurnPair(other, a, 0.8f);
    EXPECT_EQ(wrongMatches, 1);
}

TEST_F(MemoryMatchTest, ACardWhoseNameIsNoNumberIsLoggedAndIgnored) {
    GameManagerForNormalMode& game = OpenMemory();
    // The manager takes a card's position from its object name, so renaming the object is enough
    // to make its click unusable.
    Card(3)->SetName("three");
    cardsPath = std::string(BoardPath) + "/Cards/";
    TapPath(cardsPath + "three");
    EXPECT_EQ(h.Find(cardsPath + "three")->GetComponent<Engine::Image>()->sprite->Name(), "card_back");
    EXPECT_FALSE(h.Logs().ErrorLines().empty());
    Tap(0);
    EXPECT_EQ(Shown(0), Face(game, 0)) << "the game goes on";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level1
