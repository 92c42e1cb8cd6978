/*
 * Plays clips through AudioSource in a stepped scene and compares three views of the result: the
 * source's own state, the system's snapshot of voices, and what the backend holds. The voice id
 * taken from a snapshot links the last two, so tests save ids before stopping anything. The common
 * behaviour runs on both the silent and the SDL_mixer backend. Separate fixtures cover streaming,
 * scene data and bookkeeping, and the handover to a device opened later, and one test runs with no
 * audio system at all.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// The same source behaviour whichever backend sounds it.
class AudioSourceTest : public AudioFixture, public ::testing::WithParamInterface<BackendKind> {
protected:
    void SetUp() override {
        Install(GetParam());
        // GTEST_SKIP inside Install returns from Install only. Without this check LoadSources
        // would go on with no audio system installed.
        if (IsSkipped()) return;
        LoadSources();
    }
    const AudioSnapshot::Voice* VoiceOf(const AudioSnapshot& snap, std::string_view clip) {
        for (const AudioSnapshot::Voice& v : snap.voices)
            if (v.clip == clip) return &v;
        return nullptr;
    }
};

TEST_P(AudioSourceTest, ClipPlaysForItsLengthThenEndsAndFreesItsVoice) {
    // Rounded up: a clip of 3.2 frames gives 4, so it must still play after 3 steps and be over
    // after 4.
    const int frames = FramesOf(fx->clip);
    ASSERT_GT(frames, 2) << "click too short to watch: " << fx->clip->Length() << " s";
    fx->Play();
    ASSERT_TRUE(fx->IsPlaying());
    AudioSnapshot snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 1u);
    const VoiceId id = snap.voices[0].id;
    EXPECT_TRUE(Sounding(id));

    h.Step(frames - 1);
    EXPECT_TRUE(fx->IsPlaying()) << "ended early, at " << fx->Time() << " of " << fx->clip->Length();
    // The position follows the frame clock on either backend, not the device's own progress.
    EXPECT_NEAR(fx->Time(), (frames - 1) * Harness::FrameTime, 1e-4);
    h.Step();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FLOAT_EQ(fx->Time(), 0);
    EXPECT_TRUE(audio->Snapshot().voices.empty());
    EXPECT_FALSE(Sounding(id)) << "the backend voice outlived its clip";
}

TEST_P(AudioSourceTest, LoopingMusicWrapsUntilStoppedAndPlayRestartsIt) {
    music->Play();
    const int frames = FramesOf(music->clip);
    // Runs past the end by at least 29 frames, so the position has to have wrapped once.
    h.Step(frames + 30);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->Time(), music->clip->Length());
    EXPECT_NEAR(music->Time(), std::fmod((frames + 30) * Harness::FrameTime, music->clip->Length()), 1e-3);

    const VoiceId first = audio->Snapshot().voices.at(0).id;
    music->Play();  // restarts: a new voice, the old one stops
    EXPECT_FLOAT_EQ(music->Time(), 0);
    // Kept because Stop empties the system's list, while the id is still needed to ask the backend
    // afterwards.
    AudioSnapshot snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 1u);
    EXPECT_FALSE(Sounding(first));

    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(Sounding(snap.voices[0].id));
    EXPECT_TRUE(audio->Snapshot().voices.empty());
}

TEST_P(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClipAndEachPlaysInFull) {
    AudioClipRef click = Clip("sfx/click");
    AudioClipRef win = Clip("sfx/win");
    ASSERT_TRUE(click && win);
    // The clip is set before Play, so the main voice is "win". With two clicks and a half-volume
    // "win" that makes four voices.
    fx->clip = win;
    fx->Play();
    fx->PlayOneShot(click);
    h.Step(2);
    fx->PlayOneShot(click);  // a second click while the first still sounds
    fx->PlayOneShot(win, 0.5f);

    AudioSnapshot snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 4u);
    for (const AudioSnapshot::Voice& v : snap.voices) EXPECT_TRUE(Sounding(v.id)) << v.clip;
    if (sdl) {
        // A set drops repeats, so a size of 4 means that no two voices share a channel.
        std::set<int> channels;
        for (const AudioSnapshot::Voice& v : snap.voices) channels.insert(sdl->ChannelOf(v.id));
        EXPECT_EQ(channels.size(), 4u) << "each voice needs a channel of its own";
    }

    fx->Stop();  // the main clip only
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(audio->Snapshot().voices.size(), 3u);

    // The first click ends two frames before the second.
    h.Step(FramesOf(click) - 2);
    // For a click of 10 frames, the 8 steps above bring the first to its end at 10 and the second
    // to 8. What is left is the second click and the "win" one-shot, in the order they were
    // started.
    snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 2u);
    EXPECT_EQ(snap.voices[0].clip, "click");
    EXPECT_TRUE(snap.voices[0].oneShot);
    h.Step(2);
    snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 1u);
    EXPECT_EQ(snap.voices[0].clip, "win");
    // This is the one-shot's own scale of 0.5; the source's volume is still 1 here.
    EXPECT_FLOAT_EQ(snap.voices[0].volume, 0.5f);
}

TEST_P(AudioSourceTest, VolumeClampsAndEveryLevelReachesWhatPlaysAtOnce) {
    fx->Play();
    fx->PlayOneShot(Clip("sfx/win"), 0.5f);
    music->Play();
    const AudioSnapshot start = audio->Snapshot();
    ASSERT_EQ(start.voices.size(), 3u);
    // Relies on the snapshot listing voices in the order they were started.
    const VoiceId fxMain = start.voices[0].id, fxShot = start.voices[1].id, song = start.voices[2].id;
    EXPECT_NEAR(BackendGain(fxMain), 1, GainTolerance());

    struct Case { float set; float expected; };
    // The last case matters beyond the loop: it leaves the source at 0.4, the base for the group
    // checks below. No frame is stepped in between, so a new level has to reach the backend within
    // the call.
    for (Case c : {Case{1.7f, 1}, Case{-0.2f, 0}, Case{0.4f, 0.4f}}) {
        fx->SetVolume(c.set);
        EXPECT_FLOAT_EQ(fx->Volume(), c.expected) << "SetVolume(" << c.set << ")";
        EXPECT_NEAR(BackendGain(fxMain), c.expected, GainTolerance()) << "SetVolume(" << c.set << ")";
        // A one-shot's gain is the source's volume times its own scale, so 0.4 gives 0.2.
        EXPECT_NEAR(BackendGain(fxShot), c.expected * 0.5f, GainTolerance()) << "one-shot, SetVolume(" << c.set << ")";
    }

    // The levels multiply: 0.4 * 0.5 = 0.2 for the main clip and 0.2 * 0.5 = 0.1 for the one-shot.
    // The scene gives this source no output group, and it still follows the SoundFX parameter.
    ASSERT_TRUE(audio->Mixer().SetFloat("SoundFXVolume", -6.0206f));  // half
    EXPECT_NEAR(BackendGain(fxMain), 0.2f, GainTolerance());
    EXPECT_NEAR(BackendGain(fxShot), 0.1f, GainTolerance());
    EXPECT_NEAR(BackendGain(song), 1, GainTolerance()) << "the music group is not touched";
    ASSERT_TRUE(audio->Mixer().SetFloat("MusicVolume", -80));
    EXPECT_NEAR(BackendGain(song), 0, GainTolerance());
    EXPECT_TRUE(music->IsPlaying()) << "a silent group still plays";
}

TEST_P(AudioSourceTest, PauseHoldsThePositionAndDisablingStopsEverything) {
    music->Play();
    h.Step(30);
    music->Pause();
    const float heldAt = music->Time();
    h.Step(60);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Time(), heldAt);
    // A paused voice keeps its place in the snapshot, unlike a stopped one.
    EXPECT_TRUE(audio->Snapshot().voices.at(0).paused);
    music->UnPause();
    h.Step(6);
    EXPECT_TRUE(music->IsPlaying());
    // Only the 6 frames after UnPause count; the 60 paused ones add nothing.
    EXPECT_NEAR(music->Time(), heldAt + 6 * Harness::FrameTime, 1e-4);

    fx->PlayOneShot(Clip("sfx/win"));
    // Copied first, because disabling removes the voices from the system and their ids are needed
    // to ask the backend.
    const std::vector<AudioSnapshot::Voice> voices = audio->Snapshot().voices;
    // Switches off the parent of both sources, so the music and the one-shot have to stop
    // together, without a frame being stepped.
    h.Find("/Audio")->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(audio->Snapshot().voices.empty());
    for (const AudioSnapshot::Voice& v : voices) EXPECT_FALSE(Sounding(v.id)) << v.clip;
}

// Gives the last part of each test's name. Googletest allows only letters, digits and underscores
// there and needs the names to differ.
std::string BackendName(const ::testing::TestParamInfo<BackendKind>& backend) {
    return backend.param == BackendKind::Silent ? "Silent" : "SdlMixer";
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(BackendKind::Silent, BackendKind::SdlMixer),
                         BackendName);

// ---- SDL_mixer only: a music track streams, and a second one falls back to a channel

class MixerStreamTest : public AudioFixture {
protected:
    void SetUp() override {
        Install(BackendKind::SdlMixer);
        if (IsSkipped()) return;
        LoadSources();
    }
};

TEST_F(MixerStreamTest, OneLongClipStreamsAnotherTakesAChannelAndStopFreesTheStream) {
    // The rest of the test means nothing if the track is below the streaming threshold, so that is
    // checked first.
    ASSERT_GE(music->clip->Length(), SdlMixerBackend::StreamSeconds) << "the music is no longer long enough to stream";
    music->Play();
    const VoiceId track = audio->Snapshot().voices.at(0).id;
    EXPECT_TRUE(sdl->Streams(track));
    EXPECT_EQ(sdl->ChannelOf(track), -1) << "a streamed track holds no channel";

    // The stream is taken: the same track on another source is decoded onto a channel.
    fx->clip = music->clip;
    fx->loop = true;
    fx->Play();
    VoiceId second = 0;
    // Two voices are playing, so the one that is not the streamed track belongs to the effect
    // source.
    for (const AudioSnapshot::Voice& v : audio->Snapshot().voices)
        if (v.id != track) second = v.id;
    EXPECT_FALSE(sdl->Streams(second));
    EXPECT_GE(sdl->ChannelOf(second), 0);

    music->Stop();
    EXPECT_FALSE(sdl->Holds(track));
    fx->Stop();
    fx->clip = Clip("sfx/click");
    fx->Play();  // a short clip never streams, even with the stream free
    // Both sources were stopped, so the click is the only voice and sits at index 0.
    EXPECT_FALSE(sdl->Streams(audio->Snapshot().voices.at(0).id));
    music->Play();
    bool streamed = false;
    // Found by clip name, because playing again gives the music a new voice.
    for (const AudioSnapshot::Voice& v : audio->Snapshot().voices) streamed |= v.clip == music->clip->Name() && sdl->Streams(v.id);
    EXPECT_TRUE(streamed) << "a stopped stream is free for the next track";
}

// ---- silent backend only: scene data and the system's bookkeeping

class AudioSceneTest : public AudioFixture {
protected:
    // Needs no device, so nothing is skipped. Loading is left to the tests because one of them
    // brings its own scene.
    void SetUp() override { Install(BackendKind::Silent); }
};

TEST_F(AudioSceneTest, SnapshotNamesTheSourceClipGroupAndLevels) {
    LoadSources();
    music->SetVolume(0.8f);
    music->Play();
    audio->Mixer().SetFloat("MusicVolume", -7);
    AudioSnapshot snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 1u);
    const AudioSnapshot::Voice& v = snap.voices[0];
    EXPECT_EQ(v.object, "/Audio/Music");
    // The last part of the clip's address, without the "music/" folder.
    EXPECT_EQ(v.clip, "background_loop");
    EXPECT_EQ(v.group, "Music");
    EXPECT_TRUE(v.loop);
    EXPECT_FALSE(v.oneShot);
    EXPECT_FLOAT_EQ(v.volume, 0.8f);
    // The volume above is the source's own level, while the gain includes the group: 0.8 *
    // 10^(-7/20) is about 0.357.
    EXPECT_NEAR(v.gain, 0.8f * std::pow(10.0f, -7.0f / 20), 1e-5);

    nlohmann::json j = snap.ToJson();
    EXPECT_EQ(j["voices"][0]["object"], "/Audio/Music");
    EXPECT_FLOAT_EQ(j["parameters"]["MusicVolume"].get<float>(), -7);
    // A parameter that was never set is listed too, at 0 dB.
    EXPECT_FLOAT_EQ(j["parameters"]["SoundFXVolume"].get<float>(), 0);
}

TEST_F(AudioSceneTest, PlayOnAwakeStartsOnEveryEnableAndVolumeFromSceneIsClamped) {
    h.LoadText(R"({"objects": [{"name": "Jingle", "active": false, "components": [
        {"type": "AudioSource", "clip": "sfx/win", "playOnAwake": true, "volume": 3}]}]})");
    AudioSource* jingle = h.Get<AudioSource>("/Jingle");
    ASSERT_TRUE(jingle);
    // The scene's volume of 3 is already clamped while the object is still inactive.
    EXPECT_FLOAT_EQ(jingle->volume, 1);
    EXPECT_EQ(silent->StartCount(), 0);
    h.Find("/Jingle")->SetActive(true);
    EXPECT_TRUE(jingle->IsPlaying());
    h.Find("/Jingle")->SetActive(false);
    h.Find("/Jingle")->SetActive(true);
    // One start for each time the object was enabled. Disabling stopped the first voice, so only
    // one is left.
    EXPECT_EQ(silent->StartCount(), 2);
    EXPECT_EQ(silent->Voices().size(), 1u);
}

TEST_F(AudioSceneTest, UnknownOutputGroupIsLoggedOnceAndPlaysAtUnity) {
    LoadSources();
    fx->output = "Voices";
    fx->Play();
    fx->PlayOneShot(fx->clip);
    ASSERT_EQ(silent->Voices().size(), 2u);
    for (const auto& [id, v] : silent->Voices()) EXPECT_FLOAT_EQ(v.gain, 1);
    // Two voices met the unknown group, yet there is a single line for both.
    ASSERT_EQ(h.Logs().ErrorLines().size(), 1u);
    EXPECT_TRUE(h.Logs().AnyErrorContains("/Audio/Fx: output group \"Voices\""));
}

TEST_F(AudioSceneTest, DestroyedSourceFallsSilentAndNullClipsDoNothing) {
    LoadSources();
    fx->PlayOneShot(Clip("sfx/win"));
    fx->PlayOneShot(nullptr);
    fx->clip = nullptr;
    fx->Play();
    EXPECT_FALSE(fx->IsPlaying());
    // The one start is the "win" one-shot. Neither the null one-shot nor Play with a null clip
    // reached the backend.
    EXPECT_EQ(silent->StartCount(), 1);
    h.Scenes().Destroy(h.Find("/Audio/Fx"));
    h.Step();
    EXPECT_TRUE(silent->Voices().empty());
    // The system has to forget the voice too, not only the backend.
    EXPECT_EQ(audio->VoiceCount(), 0u);
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

// Without an audio system the source keeps its own state on the frame clock.
TEST(AudioWithoutSystem, SourceStillTracksPlaybackAndLogsNothing) {
    // No audio system is installed on this harness, so the source has no voices or backend behind
    // it.
    Harness h;
    h.LoadText(SourcesScene);
    h.Step();
    AudioSource* fx = h.Get<AudioSource>("/Audio/Fx");
    ASSERT_TRUE(fx);
    fx->Play();
    fx->PlayOneShot(fx->clip);
    fx->SetVolume(0.3f);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_FLOAT_EQ(fx->Volume(), 0.3f);
    // The extra 0.05 s carries the clock past the end of the clip whatever the rounding to whole
    // frames.
    h.StepSeconds(fx->clip->Length() + 0.05);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
    EXPECT_TRUE(h.Logs().DebugLines().empty());
}

// ---- the device opens after the first frame: what plays by then is handed to it

class DeferredDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        Install(BackendKind::Silent);
        LoadSources();
    }
};

TEST_F(DeferredDeviceTest, WhatPlaysBeforeTheDeviceOpensSoundsOnItAtItsLevels) {
    music->Play();
    fx->PlayOneShot(Clip("sfx/win"), 0.5f);
    h.Step();
    // The final 0 keeps a driver that is already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open();
    if (!device) GTEST_SKIP() << "no SDL_mixer device (SDL_AUDIODRIVER=dummy expected)";
    // Taken before the move below, which leaves the unique_ptr empty.
    sdl = device.get();
    // BackendGain and GainTolerance look at this pointer first, so it has to be null for them to
    // read the SDL device.
    silent = nullptr;  // the silent backend goes with the handover
    audio->SetBackend(std::move(device));

    AudioSnapshot snap = audio->Snapshot();
    ASSERT_EQ(snap.voices.size(), 2u);
    for (const AudioSnapshot::Voice& v : snap.voices) {
        EXPECT_TRUE(sdl->Holds(v.id)) << v.clip;
        // The voices keep their ids across the handover, and their levels arrive with them: 1 for
        // the music and 0.5 for the one-shot.
        EXPECT_NEAR(BackendGain(v.id), v.gain, GainTolerance()) << v.clip;
    }
    EXPECT_TRUE(sdl->Streams(snap.voices[0].id)) << "the music takes the stream";
    // A stop after the handover has to reach the new device and end only the music's voice.
    music->Stop();
    EXPECT_FALSE(sdl->Holds(snap.voices[0].id));
    EXPECT_TRUE(sdl->Holds(snap.voices[1].id));
}

}  // namespace
}  // namespace Engine
