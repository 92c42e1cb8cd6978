// The in-level menu on a real level scene: its texts, wrong moves and lives,
// the level finish and the next-level step with the rating rules, the skip,
// the hint, the no-video dialog and the explanation.
#include "game/managers/menu_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/link_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "level_scenes.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::LinkOpener;

// Adds nothing to LevelSceneTest, which supplies h, LaunchInto, Enter, Press, TextAt and Active.
// The empty class gives this suite its own name and gives RatingTest something to extend.
class MenuTest : public LevelSceneTest {};

TEST_F(MenuTest, StartFillsTheTwelveTextsAndTheCounters) {
    // Both preferences are written before the launch so that the game starts from them; the last
    // two rows of the table expect them as the texts 4 and 17.
    h.Prefs().SetInt("hintsLeft", 4);
    h.Prefs().SetInt("livesLeft", 17);
    LaunchInto(12);
    const std::pair<const char*, const char*> labels[] = {
        {"/Menu/HintPanel/Hint/Text", "Count the corners"},
        {"/Menu/LevelSelectPanel/Caption/Text", "Levels"},
        {"/Menu/HintPanel/Caption/Text", "Hint"},
        {"/Menu/HintPanel/Ok/Text", "OK!"},  // the first key that contains the text
        {"/Menu/LevelFinishPanel/Box/Button/Text", "Next"},
        {"/Menu/NewLevelsComingSoonPanel/Box/Button/Text", "Levels"},
        {"/Menu/SkipLevelPanel/Caption/Text", "Skip this level?"},
        {"/Menu/SkipLevelPanel/Ok/Text", "OK!"},
        {"/Menu/SkipLevelPanel/Cancel/Text", "Cancel"},
        {"/Menu/RateUsPanel/Box/Text", "Do you like the game?"},  // the rating texts need an equal key
        {"/Menu/RateUsPanel/Confirm/Text", "Rate"},
        {"/Menu/RateUsPanel/Decline/Text", "Later"},
        {"/Menu/Bar/HintsLeft", "4"},
        {"/Menu/Bar/Lives", "17"},
    };
    // Every row fails on this same line, so the path is printed to tell which label was wrong; the
    // loop goes on to the remaining rows after a failure.
    for (const auto& [path, text] : labels) EXPECT_EQ(TextAt(path), text) << path;
    EXPECT_EQ(Menu().LevelNumber(), "12");
    EXPECT_FALSE(Active("/Menu/NoMoreLivesPanel"));
    // The message is built only when the expectation fails, and then the list holds at least one
    // line. Calling front() on an empty list would be undefined.
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();

    // Level 12 had a hint text of its own and level 3 has none, so the text placed in the scene
    // has to survive the menu's start.
    Enter(3);
    EXPECT_EQ(TextAt("/Menu/HintPanel/Hint/Text"), "scene text") << "a level without an entry keeps its hint text";
}

TEST_F(MenuTest, InTheIntroTheMenuDoesNothing) {
    Launch();
    // No level has been entered. Three frames give the menu's start and update code the chance to
    // touch the intro's texts, which must still read as the scene set them.
    h.Step(3);
    EXPECT_EQ(TextAt("/Menu/HintsLeft"), "intro");
    EXPECT_EQ(TextAt("/Menu/HintPanel/Hint/Text"), "intro hint");
    EXPECT_EQ(Menu().LevelNumber(), "");
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

// The menu counts wrong moves per visit and takes a life when the count reaches three.
// ShowWrongAnswerPanel and UserMadeWrongMove both add to that count, but only the first shows the
// panel.
TEST_F(MenuTest, EveryThirdWrongMoveOfAVisitCostsALife) {
    LaunchInto(5);
    Menu().ShowWrongAnswerPanel();
    Menu().ShowWrongAnswerPanel();
    // Nothing is stored for livesLeft here, so 30 is what a new player starts with.
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "30") << "two wrong moves cost nothing";
    EXPECT_TRUE(Active("/Menu/WrongAnswerPanel"));
    // No time has passed between the two calls, so both sounds are still playing and can be
    // counted.
    EXPECT_EQ(LoseSoundsPlaying(), 2);
    Menu().ShowWrongAnswerPanel();
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "29");
    // The new number is stored at once, not when the level ends, so leaving the level cannot bring
    // the life back.
    EXPECT_EQ(h.Prefs().GetInt("livesLeft"), 29);
    // The panel has no close call in this test; only time passing may hide it.
    h.StepSeconds(1.1);
    EXPECT_FALSE(Active("/Menu/WrongAnswerPanel")) << "the panel's Delayer hides it";

    // A restart is a new visit: the count starts again.
    Press([&] { Menu().RestartLevel(); });
    Menu().UserMadeWrongMove();
    Menu().UserMadeWrongMove();
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "29");
    EXPECT_FALSE(Active("/Menu/WrongAnswerPanel")) << "a plain wrong move shows no panel";
    Menu().UserMadeWrongMove();
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "28");
}

// The life cost works beside the count of three and not through it. After two plain moves the
// count is 2 and lives are 30; the life cost makes lives 29 and leaves the count at 2, so the next
// wrong answer is the third and makes lives 28. Had the life cost been counted, that answer would
// be the fourth and cost nothing.
TEST_F(MenuTest, ALifeCostTakesALifeAtOnceAndLeavesTheCount) {
    LaunchInto(5);
    Menu().UserMadeWrongMove();
    Menu().UserMadeWrongMove();
    Menu().UserMadeWrongMoveLifeCost();
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "29");
    EXPECT_TRUE(Active("/Menu/WrongAnswerPanel"));
    // Two plain moves and one life cost make three sounds: a plain wrong move is heard even though
    // it shows no panel.
    EXPECT_EQ(LoseSoundsPlaying(), 3);
    Menu().ShowWrongAnswerPanel();
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "28") << "this was the third wrong move";
}

TEST_F(MenuTest, LivesNeverGoBelowZero) {
    h.Prefs().SetInt("livesLeft", 1);
    LaunchInto(4);
    // With one life left this call must do nothing, so callers need not check the number of lives
    // first.
    Menu().ShowNoMoreLivesPanel();
    EXPECT_FALSE(Active("/Menu/NoMoreLivesPanel")) << "the dialog is only for 0 lives";

    // This takes the last life, 1 to 0, and the same call opens the dialog and its background
    // without any further step.
    Menu().UserMadeWrongMoveLifeCost();
    EXPECT_EQ(Game().livesLeft, 0);
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "0");
    // The default of -1 tells a stored 0 from a missing key, which would otherwise read the same.
    EXPECT_EQ(h.Prefs().GetInt("livesLeft", -1), 0);
    EXPECT_TRUE(Active("/Menu/NoMoreLivesPanel"));
    EXPECT_TRUE(Active("/Menu/BlackBackground"));

    h.StepSeconds(0.3);  // the dialog has opened
    // Closing is animated, so the panel and the background are checked only after half a second
    // has been stepped.
    Menu().CloseNoMoreLivesPanel();
    h.StepSeconds(0.5);
    EXPECT_FALSE(Active("/Menu/NoMoreLivesPanel"));
    EXPECT_FALSE(Active("/Menu/BlackBackground"));

    // A life taken at 0 leaves 0 and asks again.
    Menu().UserMadeWrongMoveLifeCost();
    // The life cost left the count alone, so these three moves do reach the third one, where a
    // life would be taken. The number must stay at 0 in the game, in the label and in the
    // preferences.
    for (int i = 0; i < 3; ++i) Menu().UserMadeWrongMove();
    EXPECT_EQ(Game().livesLeft, 0);
    EXPECT_EQ(TextAt("/Menu/Bar/Lives"), "0");
    EXPECT_EQ(h.Prefs().GetInt("livesLeft", -1), 0);
    EXPECT_TRUE(Active("/Menu/NoMoreLivesPanel"));

    // A level entered without lives opens with the dialog.
    Enter(5);
    EXPECT_TRUE(Active("/Menu/NoMoreLivesPanel"));
    EXPECT_TRUE(Active("/Menu/BlackBackground"));
    // A dialog opened by the level's start is recorded as the last active panel, just as one
    // opened by a call would be.
    EXPECT_EQ(Menu().LastActivePanel(), h.Find("/Menu/NoMoreLivesPanel"));
}

TEST_F(MenuTest, FinishingALevelTakesItOffTheSkippedList) {
    Launch();
    // Level 9 is put on the list before it is entered, so the finish has an entry to remove.
    Game().AddNewSkippedLevel(9);
    Enter(9);
    Menu().ShowCorrectAnswerPanel();
    EXPECT_TRUE(Active("/Menu/LevelFinishPanel"));
    EXPECT_TRUE(Active("/Menu/BlackBackground"));
    EXPECT_FALSE(Active("/Menu/NewLevelsComingSoonPanel"));
    EXPECT_TRUE(Game().skippedLevels.empty());
    // The stored list has to change together with the one in memory.
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), "AQ==");
}

TEST_F(MenuTest, AfterTheLastLevelComeNewLevelsSoon) {
    LaunchInto(LevelCount);
    // On the last level the same finish call picks the other panel, and the usual finish panel
    // must stay hidden.
    Menu().ShowLevelFinishPanel();
    EXPECT_TRUE(Active("/Menu/NewLevelsComingSoonPanel"));
    EXPECT_FALSE(Active("/Menu/LevelFinishPanel"));

    // Hidden by hand, so that its return below can only come from GoToNextLevel.
    h.Find("/Menu/NewLevelsComingSoonPanel")->SetActive(false);
    Press([&] { Menu().GoToNextLevel(); });
    EXPECT_EQ(Level(), LevelCount) << "nothing lies beyond the last level";
    EXPECT_TRUE(Active("/Menu/NewLevelsComingSoonPanel")) << "the level-finish step runs again";
}

// Puts a recorder in place of the link opener, so that confirming the rating dialog leaves its
// command in a list instead of starting a program.
class RatingTest : public MenuTest {
protected:
    void SetUp() override {
        LinkOpener::SetOpenerForTests([this](const std::vector<std::string>& argv) { opened.push_back(argv); });
    }
    // The opener is shared by the whole process and the recorder captures this fixture. Without
    // the reset a later test could call into a fixture that no longer exists.
    void TearDown() override { LinkOpener::SetOpenerForTests(nullptr); }
    // One entry for each link opened, holding the program first and then the address.
    std::vector<std::vector<std::string>> opened;
};

TEST_F(RatingTest, TheFifthNextLevelStepAsksForARatingAndItsConfirmGoesOn) {
    LaunchInto(1);
    // Four steps lead from level 1 to level 5 and bring the session's finish count to 4. The check
    // is fatal because the rest of the test relies on both numbers.
    for (int level = 1; level <= 4; ++level) {
        Press([&] { Menu().GoToNextLevel(); });
        ASSERT_EQ(Level(), level + 1);
    }
    // Puts the finish panel up, so that the check below can show that the rating dialog replaces
    // it.
    Menu().ShowLevelFinishPanel();
    // The count becomes 5 here, which opens the dialog and keeps level 5 loaded.
    Press([&] { Menu().GoToNextLevel(); });
    EXPECT_EQ(Level(), 5) << "the rating dialog replaces the load";
    EXPECT_TRUE(Active("/Menu/RateUsPanel"));
    EXPECT_FALSE(Active("/Menu/LevelFinishPanel"));
    EXPECT_TRUE(h.Prefs().HasKey("firstRateDialogShown"));
    EXPECT_FALSE(h.Prefs().HasKey("secondRateDialogShown"));
    EXPECT_EQ(AdsOf().ClickCountLevelFinish(), 0) << "the fifth report asked for the interstitial";

    // Confirming opens the store link and then takes the next-level step itself. The count goes
    // from 5 to 6, no longer matches 5, and level 6 loads.
    Press([&] { Menu().ShowRateUsPage(); });  // the dialog's confirm button
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", "https://store.example/rate?id=7"}));
    EXPECT_EQ(Level(), 6);
    EXPECT_EQ(Game().levelsFinishedInThisSession, 6) << "the second call counts the same level again";
    EXPECT_EQ(AdsOf().ClickCountLevelFinish(), 1) << "the second call reports to the ads manager too";
}

TEST_F(RatingTest, LeavingLevelFiftyAsksFirstForTheSecondRating) {
    // The step under test adds one finish before it decides, so finishedBefore 4 means the fifth.
    // The last two fields say which keys must exist afterwards.
    struct Case {
        const char* name;
        bool firstShown, secondShown;
        int finishedBefore;
        bool opens;
        bool firstSet, secondSet;
    };
    // In the second row both rules apply, since level 50 is being left and 4 + 1 is 5. The second
    // dialog is tried first and ends the step, so the first dialog's key stays absent. The third
    // row already has the second key, so the same count falls through to the first dialog.
    const Case cases[] = {
        {"second dialog, whatever the count", false, false, 0, true, false, true},
        {"fifth finish on level 50: only the second dialog", false, false, 4, true, false, true},
        {"second shown, fifth finish: the first dialog", false, true, 4, true, true, true},
        {"both shown: the next level loads", true, true, 4, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences outlive a relaunch, so keys left by the row before would change which
        // dialog opens.
        h.Prefs().DeleteAll();
        if (c.firstShown) h.Prefs().SetInt("firstRateDialogShown", 1);
        if (c.secondShown) h.Prefs().SetInt("secondRateDialogShown", 0);  // presence counts, not the value
        Relaunch();
        Enter(50);
        // Set directly instead of playing four levels, and only after the level is entered, so
        // that it is the number the step starts from.
        Game().levelsFinishedInThisSession = c.finishedBefore;
        Press([&] { Menu().GoToNextLevel(); });
        EXPECT_EQ(Level(), c.opens ? 50 : 51);
        EXPECT_EQ(Active("/Menu/RateUsPanel"), c.opens);
        EXPECT_EQ(h.Prefs().HasKey("firstRateDialogShown"), c.firstSet);
        EXPECT_EQ(h.Prefs().HasKey("secondRateDialogShown"), c.secondSet);
        if (c.opens) {
            // The next call goes on: the count has moved past 5 for this run.
            Press([&] { Menu().GoToNextLevel(); });
            // In the first row the count is only 2 by now; the level loads because the second
            // dialog's key was set by the step before.
            EXPECT_EQ(Level(), 51);
            EXPECT_EQ(h.Prefs().HasKey("firstRateDialogShown"), c.firstSet);
        }
    }
}

// A skip costs two hints. It unlocks the next level and lists the skipped one only when the player
// stands on the last unlocked level.
TEST_F(MenuTest, SkippingSpendsTwoHintsAndMarksOnlyTheFrontOfTheProgress) {
    struct Case {
        const char* name;
        int hints, level, unlocked;
        int expectedLevel, expectedHints, expectedUnlocked;
        std::vector<int> expectedSkipped;
    };
    // At the front, 2 hints are just enough: they drop to 0, level 9 is unlocked and 8 is listed.
    // Behind the front, 5 hints drop to 3 while 20 stays unlocked and nothing is listed. On the
    // last level there is nowhere to go, so all 5 hints are kept.
    const Case cases[] = {
        {"at the front", 2, 8, 8, 9, 0, 9, {8}},
        {"behind the front", 5, 5, 20, 6, 3, 20, {}},
        {"on the last level", 5, LevelCount, LevelCount, LevelCount, 5, LevelCount, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.Prefs().DeleteAll();
        h.Prefs().SetInt("hintsLeft", c.hints);
        h.Prefs().SetInt("LastLevelUnlocked", c.unlocked);
        Relaunch();
        Enter(c.level);
        Menu().ShowSkipLevelPanel();
        EXPECT_TRUE(Active("/Menu/SkipLevelPanel"));
        h.StepSeconds(0.3);  // the dialog has opened
        Press([&] { Menu().SkipLevel(); });
        EXPECT_EQ(Level(), c.expectedLevel);
        EXPECT_EQ(Game().hintsLeft, c.expectedHints);
        EXPECT_EQ(Game().LastLevelUnlocked(), c.expectedUnlocked);
        EXPECT_EQ(Game().skippedLevels, c.expectedSkipped);
        EXPECT_EQ(Game().levelsFinishedInThisSession, 0) << "a skip is not a finish";
        EXPECT_EQ(AdsOf().ClickCountLevelFinish(), 0);
        // No scene is loaded here that would take the skip dialog away with it, so the dialog has
        // to close by itself, and no list may be stored.
        if (c.level == LevelCount) {
            EXPECT_TRUE(Active("/Menu/NewLevelsComingSoonPanel"));
            EXPECT_FALSE(h.Prefs().HasKey("skippedLevels"));
            h.StepSeconds(0.5);
            EXPECT_FALSE(Active("/Menu/SkipLevelPanel")) << "the skip dialog closes";
        }
    }
}

TEST_F(MenuTest, AHintIsPaidOncePerVisit) {
    h.Prefs().SetInt("hintsLeft", 3);
    LaunchInto(12);
    // Opened by hand to show that the hint panel closes the options panel.
    h.Find("/Menu/OptionsPanel")->SetActive(true);
    Menu().ShowHintPanel();
    EXPECT_TRUE(Active("/Menu/HintPanel"));
    EXPECT_FALSE(Active("/Menu/OptionsPanel"));
    EXPECT_EQ(TextAt("/Menu/Bar/HintsLeft"), "2");
    // Hidden directly, so the next call has to open the panel again while the visit's payment
    // still holds.
    h.Find("/Menu/HintPanel")->SetActive(false);
    Menu().ShowHintPanel();
    EXPECT_TRUE(Active("/Menu/HintPanel"));
    EXPECT_EQ(Game().hintsLeft, 2) << "reopening the hint in the same visit is free";

    Press([&] { Menu().RestartLevel(); });
    Menu().ShowHintPanel();
    EXPECT_EQ(Game().hintsLeft, 1) << "a restart is a new visit";
    EXPECT_EQ(h.Prefs().GetInt("hintsLeft"), 1);
}

TEST_F(MenuTest, WithoutEnoughHintsTheNoMoreHintsDialogSaysWhy) {
    // One hint is the number that separates the two prices: enough for a hint, too few for a skip.
    h.Prefs().SetInt("hintsLeft", 1);
    LaunchInto(12);
    Menu().ShowSkipLevelPanel();
    EXPECT_FALSE(Active("/Menu/SkipLevelPanel"));
    EXPECT_TRUE(Active("/Menu/NoMoreHintsPanel"));
    EXPECT_TRUE(Active("/Menu/BlackBackground"));
    EXPECT_EQ(TextAt("/Menu/NoMoreHintsPanel/Box/Text"), "A skip needs two hints");
    h.StepSeconds(0.3);
    Menu().CloseNoMoreHintsPanel();
    h.StepSeconds(0.5);
    EXPECT_FALSE(Active("/Menu/NoMoreHintsPanel"));

    Menu().ShowHintPanel();  // pays the last hint
    EXPECT_EQ(Game().hintsLeft, 0);
    h.Find("/Menu/HintPanel")->SetActive(false);
    Menu().ShowHintPanel();
    EXPECT_TRUE(Active("/Menu/HintPanel")) << "paid for earlier in this visit";
    EXPECT_FALSE(Active("/Menu/NoMoreHintsPanel"));

    // Entering the same level again is a new visit, so the earlier payment no longer counts and
    // the player has no hint left. The dialog now carries the other text.
    Enter(12);
    Menu().ShowHintPanel();
    EXPECT_FALSE(Active("/Menu/HintPanel"));
    EXPECT_TRUE(Active("/Menu/NoMoreHintsPanel"));
    EXPECT_EQ(TextAt("/Menu/NoMoreHintsPanel/Box/Text"), "No hints left");
    EXPECT_EQ(Game().hintsLeft, 0);

    // A hint earned from a video: one hint, the dialog closes, the hint stays shut.
    h.StepSeconds(0.3);
    // Stands for a video watched to its end: the reward raises the hints from 0 to 1 and closes
    // the dialog that was waiting for it.
    AdsOf().VideoRewarded();
    EXPECT_EQ(TextAt("/Menu/Bar/HintsLeft"), "1");
    h.StepSeconds(0.5);
    EXPECT_FALSE(Active("/Menu/NoMoreHintsPanel"));
    EXPECT_FALSE(Active("/Menu/HintPanel"));
}

TEST_F(MenuTest, TheNoVideoDialogHidesAndRestoresTheDialogThatAsked) {
    h.Prefs().SetInt("livesLeft", 0);
    LaunchInto(6);
    ASSERT_TRUE(Active("/Menu/NoMoreLivesPanel"));
    // Other tests step 0.3 seconds for a dialog to open fully; 0.1 seconds catches this one
    // partway.
    h.StepSeconds(0.1);  // the dialog is still growing
    Menu().WatchAdForLifeReward();  // no video is ever ready on this network
    // The wanted reward is noted even though no video could be played.
    EXPECT_EQ(AdsOf().CurrentRewardType(), Ads::AdsManager::RewardType::Life);
    EXPECT_FALSE(Active("/Menu/NoMoreLivesPanel"));
    EXPECT_TRUE(Active("/Menu/NoVideoAvailablePanel"));

    Menu().CloseNoVideoAvailablePanel();
    EXPECT_FALSE(Active("/Menu/NoVideoAvailablePanel"));
    EXPECT_TRUE(Active("/Menu/NoMoreLivesPanel"));
    // The dialog was hidden while still growing. It must come back at full size, because a scale
    // frozen partway would leave it small.
    const Engine::Vector3 scale = h.Find("/Menu/NoMoreLivesPanel")->LocalScale();
    EXPECT_EQ(scale.x, 1);
    EXPECT_EQ(scale.y, 1);
    EXPECT_EQ(scale.z, 1);
    EXPECT_EQ(Game().livesLeft, 0) << "nothing was granted";

    // With neither stock dialog opened in this scene, only the no-video dialog shows and goes.
    h.Prefs().SetInt("livesLeft", 5);
    Relaunch();
    Enter(6);
    Menu().WatchAdForHintReward();
    EXPECT_TRUE(Active("/Menu/NoVideoAvailablePanel"));
    Menu().CloseNoVideoAvailablePanel();
    EXPECT_FALSE(Active("/Menu/NoVideoAvailablePanel"));
    EXPECT_FALSE(Active("/Menu/NoMoreLivesPanel"));
    EXPECT_FALSE(Active("/Menu/NoMoreHintsPanel"));
}

TEST_F(MenuTest, TheExplanationShowsAndItsButtonGoesToTheNextLevel) {
    LaunchInto(5);
    // Puts the finish panel and the background up first, since the explanation has to clear both.
    Menu().ShowLevelFinishPanel();
    Menu().ShowLevelExplanation();
    Menu().ShowLevelExplanation();  // shown again: still one step on
    // The explanation is shown through its CanvasGroup, so alpha, interactable and blocksRaycasts
    // are checked here and not whether the object is active.
    auto* group = h.Get<Engine::CanvasGroup>("/Canvas/Explanation");
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(Active("/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Active("/Menu/BlackBackground"));
    EXPECT_FALSE(h.Get<Engine::Button>("/Menu/Bar/HintButton")->interactable);
    EXPECT_FALSE(h.Get<Engine::Button>("/Menu/Bar/SkipButton")->interactable);

    // The click runs whatever is attached to the button. Had the second show attached the step
    // again, one tap would count two finished levels.
    Press([&] { h.Get<Engine::Button>("/Canvas/Explanation/NextLevelButton")->Click(); });
    EXPECT_EQ(Level(), 6);
    EXPECT_EQ(Game().levelsFinishedInThisSession, 1) << "one tap is one finished level";
}

TEST_F(MenuTest, NavigationGoesWhereItSays) {
    // The last unlocked level differs from the level entered, so the jump from 3 to 12 can be
    // seen.
    h.Prefs().SetInt("LastLevelUnlocked", 12);
    LaunchInto(3);
    Menu().ShowOptionsPanel();
    EXPECT_TRUE(Active("/Menu/OptionsPanel"));
    Menu().ShowLevelSelectPanel();
    EXPECT_TRUE(Active("/Menu/LevelSelectPanel"));
    EXPECT_FALSE(Active("/Menu/OptionsPanel"));
    Press([&] { Menu().GoToLastLevelUnlocked(); });
    EXPECT_EQ(Level(), 12);
    // Checked before ExitApp as well, so that the request below is known to come from that call.
    EXPECT_FALSE(h.GetRuntime().QuitRequested());
    Menu().ExitApp();
    EXPECT_TRUE(h.GetRuntime().QuitRequested());
}

}  // namespace
}  // namespace Resources::Scripts::Managers
