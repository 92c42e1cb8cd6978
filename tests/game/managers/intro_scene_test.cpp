// The shipped intro scene: a launch restores the state, loads the language and
// fades the music in; a relaunch on the same store picks up where the last run left off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/managers/audio_manager.h"
#include "game/managers/game_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::Harness;

// Both tests drive the same harness, whose preference store outlives a relaunch; that is what lets
// the second test compare two runs.
class IntroSceneTest : public ::testing::Test {
protected:
    // Runs once per launch, so a test that relaunches must call it again. The audio system goes in
    // before the scene is loaded, and one frame runs before the singletons are checked.
    void LaunchIntro() {
        Engine::AudioSystem::Install(h.GetRuntime(), std::make_unique<Engine::SilentAudioBackend>());
        ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
        h.Scenes().LoadScene(0);
        h.Step();
        ASSERT_EQ(h.Scenes().ActiveSceneName(), "Intro");
        ASSERT_EQ(h.Scenes().ActiveSceneBuildIndex(), 0);
        ASSERT_NE(GameManager::Instance, nullptr);
        ASSERT_NE(LocalizationManager::Instance, nullptr);
        ASSERT_NE(AudioManager::Instance, nullptr);
    }
    float MixerLevel(const char* parameter) {
        // 1234 is returned when there is no audio system. It lies far from the levels the tests
        // expect, so a missing mixer fails the comparison instead of passing by chance.
        float decibels = 1234;
        if (Engine::AudioSystem* audio = h.GetRuntime().Service<Engine::AudioSystem>()) {
            audio->Mixer().GetFloat(parameter, decibels);
        }
        return decibels;
    }
    std::string Tagline() {
        Engine::Text* text = h.Get<Engine::Text>("/Canvas/TitleCard/Tagline");
        return text ? text->text : "(no Text on the tagline)";
    }

    Harness h;
};

TEST_F(IntroSceneTest, FreshInstallLaunchesCleanlyAndStoresOnlyTheLanguage) {
    LaunchIntro();
    h.StepSeconds(3);
    // The streamed message is evaluated when the expectation fails, that is when the list has at
    // least one line, so front() is never called on an empty list.
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
    EXPECT_NE(h.Find("/AdsManager"), nullptr);
    EXPECT_EQ(GameManager::Instance->LastLevelUnlocked(), 1);
    EXPECT_EQ(LocalizationManager::Instance->currentLanguage, "en");
    EXPECT_EQ(MixerLevel("MusicVolume"), -7.0f);
    EXPECT_EQ(MixerLevel("SoundFXVolume"), -4.0f);
    // One stored key means that the defaults checked above, such as level 1 and -7 for the music,
    // are not written on a first run. The ASSERT also guards the [0] below.
    ASSERT_EQ(h.Prefs().All().size(), 1u);
    EXPECT_EQ(h.Prefs().All()[0].key, "language");
    EXPECT_EQ(Tagline(), "Think twice. Tap once.");
}

TEST_F(IntroSceneTest, ARelaunchRestoresWhatTheLastRunChanged) {
    LaunchIntro();
    h.StepSeconds(1);
    GameManager::Instance->UserUsedHint(2);
    GameManager::Instance->AddNewSkippedLevel(3);
    // A fresh store starts at level 1, so recording level 4 as played raises the progress to the 4
    // expected after the relaunch.
    GameManager::Instance->SetLastLevelPlayed(4);
    LocalizationManager::Instance->ChangeLanguage("de");
    AudioManager::Instance->UpdateMusicVolume(-20);

    h.Relaunch();
    // Checked before the second launch: were the old pointer still set, the non-null checks in
    // LaunchIntro would prove nothing about the new run.
    EXPECT_EQ(GameManager::Instance, nullptr) << "the old run's singletons are gone with it";
    LaunchIntro();
    const GameManager& game = *GameManager::Instance;
    EXPECT_EQ(game.hintsLeft, 8);
    EXPECT_EQ(game.livesLeft, 30);
    EXPECT_EQ(game.skippedLevels, std::vector<int>{3});
    EXPECT_EQ(game.LastLevelUnlocked(), 4);
    EXPECT_EQ(LocalizationManager::Instance->currentLanguage, "de");
    EXPECT_EQ(Tagline(), "Zweimal denken. Einmal tippen.");
    EXPECT_EQ(MixerLevel("MusicVolume"), -20.0f);
    EXPECT_EQ(AudioManager::Instance->previousMusicVolume, -20.0f);

    Engine::AudioSource* music = AudioManager::Instance->MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    // Not compared with exactly 0, because LaunchIntro has already run a frame in which the fade
    // may have begun.
    EXPECT_LT(music->Volume(), 0.01f) << "the music starts from silence";
    h.StepSeconds(5);
    // The fade moves the source's own volume, which ends at 1 while the mixer keeps the restored
    // -20 decibels.
    EXPECT_EQ(music->Volume(), 1.0f);
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

}  // namespace
}  // namespace Resources::Scripts::Managers
