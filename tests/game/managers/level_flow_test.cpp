// The way into the game and the level scenes' own components: the intro's
// hand-over, the caption and question, the level recorded as played, the
// music switches and the end-of-level event.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/culture.h"
#include "engine/audio/audio_source.h"
#include "game/localization/localization_manager.h"
#include "game/managers/audio_manager.h"
#include "game/managers/level_end_initializer.h"
#include "game/managers/level_manager.h"
#include "level_scenes.h"

namespace Resources::Scripts::Managers {
namespace {

// Level 20 names the Turkish entry. A level that is not in the map carries its own build index as
// its id, so level 12 finds entry "12" and level 3 finds none.
class LevelFlowTest : public LevelSceneTest {
protected:
    // Level 7 names the entry of level 12: the caption's number must still be 7.
    LevelFlowTest() : LevelSceneTest({{7, "12"}, {20, "tr"}}) {}
    // The current culture is static state that outlives the fixture, so a case that set tr_TR
    // would otherwise change the casing in later tests.
    void TearDown() override { Engine::Culture::SetCurrent("en_US"); }
};

TEST_F(LevelFlowTest, TheIntroHandsOverToTheLastUnlockedLevelAfterFourSeconds) {
    struct Case {
        const char* name;
        int stored;  // "LastLevelUnlocked"; -1: a first launch
        int expected;
    };
    for (const Case& c : {Case{"first launch", -1, 1}, Case{"resumed", 12, 12}}) {
        SCOPED_TRACE(c.name);
        // Preferences survive a relaunch, so the first case's progress would leak into the second.
        // For -1 the key stays absent, which is what a first launch looks like.
        h.Prefs().DeleteAll();
        if (c.stored >= 0) h.Prefs().SetInt("LastLevelUnlocked", c.stored);
        Relaunch();
        // The two steps bracket the delay: 3.9 seconds is still the intro, and 4.1 in all is past
        // the hand-over.
        h.StepSeconds(3.9);
        EXPECT_EQ(Level(), 0) << "still in the intro before the 4 seconds are up";
        EXPECT_EQ(h.Scenes().ActiveSceneName(), "Intro");
        h.StepSeconds(0.2);
        EXPECT_EQ(Level(), c.expected) << "no app-open ad is ready, so the level loads at once";
        EXPECT_EQ(Game().LastLevelUnlocked(), c.expected);
        h.StepSeconds(5);
        EXPECT_EQ(Level(), c.expected) << "the hand-over loads once";
    }
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

TEST_F(LevelFlowTest, TheCaptionIsTheBuildIndexAndTheEntrysCaptionInCapitals) {
    struct Case {
        const char* name;
        int level;
        const char* culture;
        const char* language;
        const char* caption;
        const char* question;
    };
    // For level 7 the id "12" selects the texts, while the build index gives the number: "7. THREE
    // WORDS HERE". Of the two entries with that id the first wins. Just the caption is put in
    // capitals; the question keeps its own casing.
    const Case cases[] = {
        {"the first of two entries with the id", 12, "en_US", "en", "12. THREE WORDS HERE", "Which one is Odd?"},
        {"the number is the build index, not the id", 7, "en_US", "en", "7. THREE WORDS HERE", "Which one is Odd?"},
        // The text's language cases it, whatever the device says.
        {"a Turkish caption on a German device", 20, "de_DE", "tr", "20. İSTANBUL", "Nerede?"},
        {"an English caption on a Turkish device", 20, "tr_TR", "en", "20. ISTANBUL", "Nerede?"},
        {"no entry: the scene's texts stay", 3, "en_US", "en", "scene caption", "scene question"},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Culture and language are set before the level is entered, since its texts are filled in
        // as the scene starts. One launch serves all the cases because each Enter brings a fresh
        // scene with its placeholder texts.
        Engine::Culture::SetCurrent(c.culture);
        LocalizationManager::Instance->ChangeLanguage(c.language);
        Enter(c.level);
        EXPECT_EQ(TextAt("/Canvas/LevelElementsPanel/Header/Caption"), c.caption);
        EXPECT_EQ(TextAt("/Canvas/LevelElementsPanel/Header/Question"), c.question);
    }
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

TEST_F(LevelFlowTest, EnteringALevelRecordsItAsPlayed) {
    h.Prefs().SetInt("LastLevelUnlocked", 12);
    LaunchInto(7);
    EXPECT_EQ(Game().LastLevelUnlocked(), 12) << "replaying an older level never lowers the progress";
    EXPECT_EQ(h.Prefs().GetInt("LastLevelUnlocked"), 12);
    // Two wrong moves make the count non-zero, so the 0 after entering level 13 shows a reset and
    // not a counter that never moved.
    Menu().UserMadeWrongMove();
    Menu().UserMadeWrongMove();
    Enter(13);
    EXPECT_EQ(Game().LastLevelUnlocked(), 13);
    EXPECT_EQ(h.Prefs().GetInt("LastLevelUnlocked"), 13);
    EXPECT_EQ(Game().TotalLevelAttempts(), 0) << "a new level visit starts the wrong-move count again";
}

TEST_F(LevelFlowTest, TheLevelEndEventFiresWhenTheSceneIsReplaced) {
    LaunchInto(4);
    int fired = 0;
    h.Get<LevelEndInitializer>("/LevelEnd")->levelDestroyed.AddListener([&] { ++fired; });
    // These frames show that neither starting nor updating the level raises the event.
    h.Step(5);
    EXPECT_EQ(fired, 0);
    // Restarting loads level 4 over itself, so the event has to come from the old scene going
    // away, not from a change of level number.
    Press([&] { Menu().RestartLevel(); });
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Level(), 4);
}

TEST_F(LevelFlowTest, ALevelCanSilenceTheMusicAndBringItBack) {
    LaunchInto(2);
    // Waiting out the launch fade keeps it from overlapping the mute, so the volumes below come
    // from one fade at a time.
    h.StepSeconds(5.1);  // the launch fade-in is over
    Engine::AudioSource* music = AudioManager::Instance->MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Volume(), 1);
    auto* level = h.Get<LevelManager>("/Canvas/LevelElementsPanel");
    level->MuteMusicSound();
    // Halfway through, the volume need only be clearly between the ends. At 1.5 + 1.6 = 3.1
    // seconds the fade must be complete.
    h.StepSeconds(1.5);
    EXPECT_GT(music->Volume(), 0.05f);
    EXPECT_LT(music->Volume(), 0.95f);
    h.StepSeconds(1.6);
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    level->UnmuteMusicSound();
    h.StepSeconds(3.1);
    EXPECT_FLOAT_EQ(music->Volume(), 1);
}

}  // namespace
}  // namespace Resources::Scripts::Managers
