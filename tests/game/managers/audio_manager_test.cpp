/*
 * Runs the audio manager inside a launched scene and checks what reaches the mixer, the preference
 * store and the voices of a silent backend. Each test launches first, then acts through the
 * manager and steps frames, because fades advance only with frame time. Volume changes go to the
 * mixer and the store, and a relaunch shows whether they are read back. The music fades work on
 * the source's own volume, apart from the mixer's levels. The last test builds its scene by hand
 * to leave the audio sources out.
 */
#include "game/managers/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/math.h"
#include "support/launch.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::Harness;

class AudioManagerTest : public Engine::LaunchTest {
protected:
    // A launch: a fresh audio system with the game's mixer, the scene created and started.
    AudioManager& Launch() {
        // The audio manager as the intro scene carries it, without the rest of the intro.
        Engine::LaunchTest::Launch({"AudioManager"});
        EXPECT_NE(AudioManager::Instance, nullptr);
        return *AudioManager::Instance;
    }
    // Stored preferences survive h.Relaunch(), which is how a test sees a saved level on the next
    // launch. Use the returned reference afterwards, not one taken before.
    AudioManager& Relaunch() {
        h.Relaunch();
        return Launch();
    }
    Engine::AudioSystem& Audio() { return *h.GetRuntime().Service<Engine::AudioSystem>(); }
    float Parameter(const char* name) {
        // No test expects a level of 1234, so a parameter that was never filled in cannot pass for
        // a real one.
        float decibels = 1234;
        EXPECT_TRUE(Audio().Mixer().GetFloat(name, decibels)) << name;
        return decibels;
    }
    // Reads the source's volume, which the fades move, and not the mixer level. It goes through
    // Instance, so a launch must come first.
    float MusicVolume() { return AudioManager::Instance->MusicSource()->Volume(); }
};

TEST_F(AudioManagerTest, FirstLaunchAppliesTheDefaultLevelsAndWritesNothing) {
    AudioManager& audio = Launch();
    EXPECT_EQ(Parameter("MusicVolume"), -7.0f);
    EXPECT_EQ(Parameter("SoundFXVolume"), -4.0f);
    EXPECT_EQ(audio.previousMusicVolume, -7.0f);
    EXPECT_EQ(audio.previousSoundFxVolume, -4.0f);
    EXPECT_FLOAT_EQ(Audio().Mixer().GroupGain("Music"), Engine::AudioMixer::DecibelsToGain(-7.0f));
    // Default levels are applied but not saved; a key appears only once the player changes that
    // volume.
    EXPECT_TRUE(h.Prefs().All().empty());
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

TEST_F(AudioManagerTest, AVolumeChangeReachesTheMixerAndTheNextLaunch) {
    AudioManager& audio = Launch();
    audio.UpdateMusicVolume(-20);
    EXPECT_EQ(Parameter("MusicVolume"), -20.0f);
    EXPECT_EQ(audio.previousMusicVolume, -20.0f);
    EXPECT_EQ(h.Prefs().GetFloat("PreviousMusicVolume"), -20.0f);
    // Each volume has its own key, and changing one must not write the other.
    EXPECT_FALSE(h.Prefs().HasKey("PreviousSoundFXVolume"));

    AudioManager& again = Relaunch();
    EXPECT_EQ(Parameter("MusicVolume"), -20.0f);
    EXPECT_EQ(again.previousMusicVolume, -20.0f);
    EXPECT_EQ(Parameter("SoundFXVolume"), -4.0f);
    again.UpdateSoundFxVolume(-30);
    EXPECT_EQ(Parameter("SoundFXVolume"), -30.0f);
    EXPECT_EQ(Relaunch().previousSoundFxVolume, -30.0f);
}

TEST_F(AudioManagerTest, LaunchFadesTheMusicInAlongTheSmoothStepAndEndsAtExactlyOne) {
    Launch();
    Engine::AudioSource* music = AudioManager::Instance->MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    // The fade began in the first frame and took that frame's step: frame k sits at k/300 of 5 s.
    int frame = 1;
    float previous = MusicVolume();
    // A smooth step at 1/300 is about 3.3e-5, so the tolerance of 1e-5 still tells a first step
    // taken from a volume left at 0.
    EXPECT_NEAR(previous, Engine::SmoothStep01(1.0f / 300), 1e-5f);
    // Each pass steps once and then checks frame + 1: the first pass checks 2/300, the last
    // 299/300, just short of the end. ASSERT stops at the first bad frame instead of reporting
    // hundreds.
    for (; frame < 299; ++frame) {
        h.Step();
        const float expected = Engine::SmoothStep01(static_cast<float>(frame + 1) / 300);
        ASSERT_NEAR(MusicVolume(), expected, 1e-4f) << "frame " << frame + 1;
        ASSERT_GE(MusicVolume(), previous);
        previous = MusicVolume();
    }
    EXPECT_LT(MusicVolume(), 1.0f);
    h.StepSeconds(0.5);
    // The comparison is exact, so the fade must finish on 1 itself and not on a rounded value
    // close to it.
    EXPECT_EQ(MusicVolume(), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, FadeOutKeepsTheMusicPlayingSilentAndFadeInBringsItBack) {
    AudioManager& audio = Launch();
    // Six seconds let the 5 s launch fade run out; while it runs it would write the same volume as
    // the fade under test.
    h.StepSeconds(6);
    audio.FadeOutBackgroundMusic(3);
    h.StepSeconds(1.5);
    // Halfway through 3 s the curve is at 0.5. One frame there moves it by about 1.5 / 180 =
    // 0.008, so 0.02 allows for being a frame or two off.
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.02f);
    h.StepSeconds(2);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(audio.MusicSource()->IsPlaying());

    audio.StopAudioClip();
    EXPECT_FALSE(audio.MusicSource()->IsPlaying());
    audio.FadeInBackgroundMusic(3);
    EXPECT_TRUE(audio.MusicSource()->IsPlaying());
    h.StepSeconds(1.5);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.02f);
    h.StepSeconds(2);
    EXPECT_EQ(MusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, FadeInStartsTheMusicOverEvenWhenAFadeOutLeftItPlaying) {
    AudioManager& audio = Launch();
    h.StepSeconds(6);
    audio.FadeOutBackgroundMusic(3);
    h.StepSeconds(1);
    ASSERT_TRUE(audio.MusicSource()->IsPlaying());
    // The track must be well past 0.1 s first, so that a position under 0.05 s afterwards can only
    // mean a restart.
    ASSERT_GT(audio.MusicSource()->Time(), 0.1f);
    audio.FadeInBackgroundMusic(3);
    EXPECT_TRUE(audio.MusicSource()->IsPlaying());
    EXPECT_LT(audio.MusicSource()->Time(), 0.05f) << "unmuting plays the track from its start";
}

TEST_F(AudioManagerTest, AZeroLengthFadeEndsAfterOneFrame) {
    AudioManager& audio = Launch();
    h.StepSeconds(6);
    audio.FadeOutBackgroundMusic(0);
    EXPECT_EQ(MusicVolume(), 0.0f) << "the first step, in the calling frame, already reaches the end";
    h.Step();
    EXPECT_EQ(MusicVolume(), 0.0f);
    h.Step(3);
    EXPECT_EQ(MusicVolume(), 0.0f);
}

TEST_F(AudioManagerTest, AStoppedClockHoldsAFade) {
    AudioManager& audio = Launch();
    h.StepSeconds(6);
    // A fade takes its first step in the calling frame, so that frame must already have zero time;
    // otherwise the zero-length fade would end at once.
    h.Step(1, 0.0f);
    audio.FadeOutBackgroundMusic(0);
    h.Step(5, 0.0f);
    EXPECT_EQ(MusicVolume(), 1.0f) << "no frame time, no step; and no NaN from a zero length";
    h.Step();
    EXPECT_EQ(MusicVolume(), 0.0f);
}

TEST_F(AudioManagerTest, OverlappingFadesLeaveTheEndOfTheOneThatEndsLast) {
    AudioManager& audio = Launch();
    h.StepSeconds(6);
    audio.FadeOutBackgroundMusic(2);
    audio.FadeInBackgroundMusic(1);
    // Starting a fade does not cancel a running one. The fade-in ends at 1 s with volume 1, the
    // fade-out goes on writing until 2 s and leaves 0.
    h.StepSeconds(3);
    EXPECT_EQ(MusicVolume(), 0.0f);
}

TEST_F(AudioManagerTest, OneShotsOverlapAndSurviveStoppingTheMusic) {
    AudioManager& audio = Launch();
    auto& backend = static_cast<Engine::SilentAudioBackend&>(Audio().Backend());
    // The launch has already started the music, so starts are counted from here. Two clicks and
    // one lose sound make three.
    const int before = backend.StartCount();
    audio.PlayClickSound();
    h.Step();
    audio.PlayClickSound();
    audio.PlayLoseSound();
    audio.StopAudioClip();
    h.Step();
    EXPECT_EQ(backend.StartCount(), before + 3);
    int clicks = 0, loses = 0, music = 0;
    for (const auto& voice : Audio().Snapshot().voices) {
        if (voice.clip == "click") ++clicks;
        if (voice.clip == "lose") ++loses;
        if (voice.clip == "background_loop") ++music;
        if (voice.oneShot) {
            EXPECT_EQ(voice.group, "SoundFX");
            EXPECT_EQ(voice.volume, 1.0f);
        }
    }
    EXPECT_EQ(clicks, 2) << "the second click does not cut the first";
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(music, 0);
}

TEST_F(AudioManagerTest, MissingSourcesAreReportedAndEveryOperationStaysSafe) {
    // This test bypasses Launch(), so it has to install the audio system itself. The scene's
    // object has no children, hence no sources to find.
    Engine::AudioSystem::Install(h.GetRuntime(), std::make_unique<Engine::SilentAudioBackend>());
    h.LoadText(R"({"objects": [{"name": "AudioManager", "components": [{"type": "AudioManager"}]}]})", "Intro", 0);
    h.Step();
    AudioManager& audio = *AudioManager::Instance;
    EXPECT_TRUE(h.Logs().AnyErrorContains("needs an AudioSource on child 0"));
    audio.PlayClickSound();
    audio.FadeInBackgroundMusic(1);
    audio.StopAudioClip();
    audio.UpdateMusicVolume(-10);
    h.Step(3);
    // Volume goes to the mixer, not to a source, so it still works without any.
    EXPECT_EQ(Parameter("MusicVolume"), -10.0f);
    EXPECT_TRUE(h.Logs().AnyErrorContains("no clickSound to play"));
}

}  // namespace
}  // namespace Resources::Scripts::Managers
