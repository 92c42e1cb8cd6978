/*
 * Plays the piano level through taps on its keys and play button, stepping time frame by frame,
 * and checks the notes, the timing of verdicts and the marking of keys. Taps collect note codes
 * into an attempt; three seconds without a further tap close it, raise the success or the failure
 * event and empty it. Playing the melody is a separate path that marks the keys in turn while the
 * Blocker object covers them. CountVerdicts must be called before the taps whose verdicts a test
 * counts. A right melody brings up a panel over the keys, so it comes last in a test.
 */
#include "game/levels/piano/music_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "piano_fixture.h"

namespace Resources::Scripts::Levels::Level10 {
namespace {

using Engine::Harness;

// The right answer as key object names. By their place in KeyNames the codes are 0, 2, 4, 5, 4, 7.
// No key follows itself, so two notes in a row can be told apart by name.
const std::vector<std::string> Melody = {"C", "E", "G", "A", "G", "C1"};
constexpr int FramesIn3Seconds = 180;  // 180 frames of 1/60 s: the first frame at 3 s after a tap

TEST_F(PianoTest, EachKeyPlaysItsOwnNoteAndReportsItsCode) {
    // Listed in note-code order, like KeyNames: the eleven natural notes first, then the seven
    // sharps. Code 11, for example, is the key CS and has to play piano/Cs4.
    const std::vector<std::string> clips = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5", "D5",
                                            "E5", "F5", "Cs4", "Ds4", "Fs4", "Gs4", "As4", "Cs5", "Ds5"};
    MusicManager& music = Open();
    for (int code = 0; code < MusicManager::KeyCount; ++code) {
        SCOPED_TRACE("key " + KeyNames()[code]);
        int started = Backend().StartCount();
        TapKey(KeyNames()[code]);
        EXPECT_EQ(Backend().StartCount(), started + 1);
        EXPECT_EQ(LastClip(), "piano/" + clips[code]);
        // The attempt grows by one code per tap because the taps are one frame apart, far below
        // the three seconds that would close and empty it. The assertion stops the test before
        // back() could be called on an empty list.
        ASSERT_EQ(music.PlayedNoteCodes().size(), static_cast<std::size_t>(code + 1));
        EXPECT_EQ(music.PlayedNoteCodes().back(), code);
    }
}

TEST_F(PianoTest, TheRightMelodyIsJudgedThreeSecondsAfterTheLastTapAndNotBefore) {
    MusicManager& music = Open();
    CountVerdicts(music);
    TapKeys(Melody);
    h.Step(174);  // 2.9 s
    EXPECT_EQ(successes + failures, 0);
    // 180 - 174 - 1 = 5 frames, which makes 179 since the last tap. The single step further down
    // is the 180th and brings the verdict.
    h.Step(FramesIn3Seconds - 174 - 1);  // one frame short of 3 s
    EXPECT_EQ(successes + failures, 0);
    // The notes stay in the list until the verdict, which is also when they are cleared.
    EXPECT_EQ(music.PlayedNoteCodes().size(), Melody.size());
    h.Step();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(music.PlayedNoteCodes().empty());
    h.StepSeconds(5);
    EXPECT_EQ(successes + failures, 1) << "an attempt is judged once";
}

TEST_F(PianoTest, WrongMelodiesAreJudgedWrongOnce) {
    const std::vector<std::vector<std::string>> attempts = {
        {"C", "E", "G", "A", "G", "C1", "C1"},  // one note too many
        {"C", "E", "G", "A", "G"},              // one too few
        {"C", "E", "A", "G", "G", "C1"},        // two swapped
        {"C", "E", "G", "A", "G", "CS1"},       // the sharp next to the last note
        {"C"},
    };
    MusicManager& music = Open();
    CountVerdicts(music);
    // The attempts run one after another in the same open level, so the failure count after
    // attempt i is i + 1. A note left over from one attempt would spoil the next.
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE("attempt " + std::to_string(i));
        TapKeys(attempts[i]);
        h.Step(FramesIn3Seconds);
        EXPECT_EQ(failures, static_cast<int>(i + 1));
        EXPECT_EQ(successes, 0);
        EXPECT_TRUE(music.PlayedNoteCodes().empty());
    }
    // A wrong attempt is dropped, so the right one right after it counts alone.
    TapKeys(Melody);
    h.Step(FramesIn3Seconds);
    EXPECT_EQ(successes, 1);
}

TEST_F(PianoTest, APauseSplitsTheTapsOnlyOnceItReachesThreeSeconds) {
    MusicManager& music = Open();
    CountVerdicts(music);
    // A full pause splits the melody into two wrong attempts.
    TapKeys({"C", "E", "G"});
    h.Step(FramesIn3Seconds);  // 3 s after "G", judged before the next tap
    EXPECT_EQ(failures, 1);
    TapKeys({"A", "G", "C1"});
    // The second half is judged on its own as A, G, C1. Had the first three notes been kept, the
    // six together would be the right melody and count as a success.
    h.Step(FramesIn3Seconds);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);

    // 2.9 s of thinking does not; the level-finished panel then covers the keys,
    // so this comes last.
    TapKeys({"C", "E", "G"});
    // The gap from G to A is these 174 frames plus the frame of the tap itself, still under 180,
    // so the six notes form one attempt.
    h.Step(174);
    TapKeys({"A", "G", "C1"});
    h.Step(FramesIn3Seconds);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 2);
}

// A full-screen ad holds the level: neither the pause after the last tap nor
// the melody's marking runs on behind it.
TEST_F(PianoTest, TimeBehindAFullScreenAdCountsForNeitherThePauseNorTheMelody) {
    MusicManager& music = Open();
    CountVerdicts(music);
    Tap(PlayButtonPath);
    // The first note is marked in the frame after the melody starts, so without this step no key
    // would be marked yet.
    h.Step();
    const std::vector<std::string> first = MarkedKeys();
    ASSERT_FALSE(first.empty());
    h.GetRuntime().HoldLevelClock(true);
    // Five seconds is longer than the 4.2 s recording, so a marking that ran on behind the ad
    // would have moved past the first note and uncovered the keys.
    h.StepSeconds(5);
    EXPECT_EQ(MarkedKeys(), first) << "the marking waits with the level";
    EXPECT_TRUE(h.Find(std::string(KeysPath) + "Blocker")->ActiveSelf());
    h.GetRuntime().HoldLevelClock(false);
    // Lets the marking run to its end, because the keys cannot be tapped until Blocker is gone.
    h.StepSeconds(music.melodyToPlay->Length() + 0.1);
    ASSERT_FALSE(h.Find(std::string(KeysPath) + "Blocker")->ActiveSelf());

    TapKeys(Melody);
    h.Step(60);
    h.GetRuntime().HoldLevelClock(true);
    h.StepSeconds(10);
    EXPECT_EQ(successes + failures, 0) << "still listening behind the ad";
    h.GetRuntime().HoldLevelClock(false);
    // 60 frames ran before the hold and 180 - 61 = 119 run here, 179 in all. The next step is the
    // 180th, so the ten held seconds add nothing.
    h.Step(FramesIn3Seconds - 61);
    EXPECT_EQ(successes + failures, 0);
    h.Step();
    EXPECT_EQ(successes, 1) << "judged after three seconds of running level";
}

TEST_F(PianoTest, WithoutTapsNothingIsJudged) {
    MusicManager& music = Open();
    CountVerdicts(music);
    // The three-second pause is measured from a tap, so an untouched piano gets no verdict, not
    // even a wrong one for an empty attempt.
    h.StepSeconds(10);
    EXPECT_EQ(successes + failures, 0);
}

TEST_F(PianoTest, TheMelodyLightsItsKeysInTurnWhileTheKeysAreBlocked) {
    MusicManager& music = Open();
    EXPECT_EQ(h.Get<Engine::Text>(std::string(PianoPath) + "/MelodyCard/MelodyLabel")->text, "melody");
    Engine::AudioSource* backgroundMusic = Managers::AudioManager::Instance->MusicSource();
    EXPECT_TRUE(backgroundMusic->IsPlaying());

    Tap(PlayButtonPath);
    EXPECT_EQ(LastClip(), "piano/melody");
    EXPECT_FALSE(backgroundMusic->IsPlaying()) << "the melody stops the background music";
    EXPECT_TRUE(h.Find(std::string(KeysPath) + "Blocker")->ActiveSelf());
    // Half a second a note, each lit for 0.45 s; sampled in the middle of each slot.
    double start = h.GetRuntime().Clock().time;
    // Steps to a time measured from the start of the melody, not by a fixed amount, so that
    // rounding each wait to whole frames does not add up over the six notes.
    auto stepTo = [&](double t) { h.StepSeconds(start + t - h.GetRuntime().Clock().time); };
    for (std::size_t i = 0; i < Melody.size(); ++i) {
        // Note i is lit from 0.5 * i to 0.5 * i + 0.45 s. For i = 2 the samples fall at 1.25 s,
        // with G lit, and at 1.48 s, in the dark gap before A at 1.5 s.
        stepTo(0.5 * static_cast<double>(i) + 0.25);
        EXPECT_EQ(MarkedKeys(), std::vector<std::string>{Melody[i]}) << "note " << i;
        stepTo(0.5 * static_cast<double>(i) + 0.48);
        // The last note has no gap after it: at 2.98 s it is still lit, which is checked after the
        // loop.
        if (i + 1 < Melody.size()) {
            EXPECT_TRUE(MarkedKeys().empty()) << "after note " << i;
        }
    }
    EXPECT_EQ(MarkedKeys(), std::vector<std::string>{"C1"}) << "the last note is held longer";

    // Taps on the covered keys never reach them.
    TapKey("C");
    EXPECT_TRUE(music.PlayedNoteCodes().empty());
    stepTo(4.25);  // the recording is 4.2 s long
    EXPECT_TRUE(MarkedKeys().empty());
    EXPECT_FALSE(h.Find(std::string(KeysPath) + "Blocker")->ActiveSelf());
    TapKey("C");
    EXPECT_EQ(music.PlayedNoteCodes(), std::vector<int>{0});
}

TEST_F(PianoTest, MarkingFollowsThePressAndHoldTimings) {
    MusicManager& music = Open([](nlohmann::json& m) {
        // A press timing is the time from one note to the next, and a hold timing is how long the
        // key stays lit. The third note starts at 0.5 + 0.5 = 1.0 s and goes dark at 1.0 + 0.8 =
        // 1.8 s.
        m["melodyNotes"] = {0, 2, 4};
        m["notePressTimings"] = {0.5, 0.5, 1};
        m["noteHoldTimings"] = {0.4, 0.4, 0.8};
    });
    double start = h.GetRuntime().Clock().time;
    music.PlayMelody();
    const std::vector<std::string> keys = {"C", "E", "G"};
    // -1 stands for not seen yet, so the loop keeps just the first time a key lights up and the
    // first time it goes dark after that.
    std::vector<double> marked(3, -1), unmarked(3, -1);
    // 150 frames are 2.5 s, enough to pass the last unmarking at 1.8 s.
    for (int frame = 1; frame <= 150; ++frame) {
        h.Step();
        double t = h.GetRuntime().Clock().time - start;
        for (int k = 0; k < 3; ++k) {
            if (Marked(keys[k]) && marked[k] < 0) marked[k] = t;
            if (!Marked(keys[k]) && marked[k] >= 0 && unmarked[k] < 0) unmarked[k] = t;
        }
    }
    const double expectedMarked[] = {0, 0.5, 1.0};
    const double expectedUnmarked[] = {0.4, 0.9, 1.8};
    for (int k = 0; k < 3; ++k) {
        // Within the frame a wait rounds up to; the first note comes in the next frame.
        EXPECT_NEAR(marked[k], expectedMarked[k], 1.5 * Harness::FrameTime) << keys[k];
        // 2.5 frames are about 0.042 s, still less than the 0.1 s between one key going dark and
        // the next lighting up.
        EXPECT_NEAR(unmarked[k], expectedUnmarked[k], 2.5 * Harness::FrameTime) << keys[k];
    }
}

TEST_F(PianoTest, PlayingAgainUnmarksAtOnceAndStartsFromTheFirstNote) {
    MusicManager& music = Open();
    music.PlayMelody();
    // At 1.2 s the third note is lit, from 1.0 to 1.45 s, so the second start interrupts a marked
    // key.
    h.StepSeconds(1.2);
    ASSERT_EQ(MarkedKeys(), std::vector<std::string>{"G"});
    music.PlayMelody();
    // No frame is stepped in between, so the key has to be unmarked inside PlayMelody itself.
    EXPECT_TRUE(MarkedKeys().empty());
    h.Step();
    EXPECT_EQ(MarkedKeys(), std::vector<std::string>{"C"});
    // The old marking's later notes never come back.
    h.StepSeconds(0.6);
    // The new marking is a little over 0.6 s old and shows its second note. The old one would be
    // at about 1.8 s and would mark A as well if it still ran.
    EXPECT_EQ(MarkedKeys(), std::vector<std::string>{"E"});
}

TEST_F(PianoTest, AKeyWithoutHighlightIsTintedYellowWhileMarked) {
    Open();
    // The level with the highlight taken off the C key.
    Engine::SceneObject* highlight = h.Find(std::string(KeysPath) + "C/Marked");
    ASSERT_NE(highlight, nullptr);
    h.Scenes().Destroy(highlight);
    h.Step();
    MusicManager& music = *h.Get<MusicManager>(PianoPath);
    Engine::Image& key = *h.Get<Engine::Image>(std::string(KeysPath) + "C");
    // A colour that is neither white nor the marked one, so that restoring white can be told from
    // restoring what was there before.
    key.SetColor({0.2f, 0.4f, 0.6f, 1});
    music.PlayMelody();
    h.Step();
    EXPECT_EQ(key.color, MusicManager::MarkedColor);
    // The first note is held for 0.45 s, so after half a second the key is unmarked again.
    h.StepSeconds(0.5);
    EXPECT_EQ(key.color, MusicManager::UnmarkedColor) << "unmarking restores white, not the old colour";
}

TEST_F(PianoTest, TheRepeatLimitTakesThePlayButtonAwayButNotTheReplay) {
    MusicManager& music = Open([](nlohmann::json& m) { m["allowedMelodyRepeatTimes"] = 2; });
    Engine::Button& button = *h.Get<Engine::Button>(PlayButtonPath);
    Tap(PlayButtonPath);
    EXPECT_TRUE(button.IsInteractable());
    // Outlasts the 4.2 s recording, so the second tap starts a new play and does not interrupt the
    // first.
    h.StepSeconds(5);
    Tap(PlayButtonPath);
    EXPECT_EQ(music.MelodyRepeatTimes(), 2);
    EXPECT_FALSE(button.IsInteractable());
    h.StepSeconds(5);
    Tap(PlayButtonPath);
    EXPECT_EQ(music.MelodyRepeatTimes(), 2) << "a disabled button plays nothing";

    int started = Backend().StartCount();
    // The replay goes past the limit: it sounds and marks the keys like a normal play, but leaves
    // the repeat count and Blocker alone.
    music.PlayLastMelody();
    EXPECT_EQ(Backend().StartCount(), started + 1);
    EXPECT_EQ(LastClip(), "piano/melody");
    h.Step();
    EXPECT_EQ(MarkedKeys(), std::vector<std::string>{"C"});
    EXPECT_FALSE(h.Find(std::string(KeysPath) + "Blocker")->ActiveSelf()) << "a replay does not block";
    EXPECT_EQ(music.MelodyRepeatTimes(), 2);
}

TEST_F(PianoTest, NoLimitNeverDisablesThePlayButton) {
    MusicManager& music = Open();
    // The plays are 0.1 s apart, so the later ones interrupt a melody that is still running, and
    // they still count.
    for (int i = 0; i < 3; ++i) {
        music.PlayMelody();
        h.StepSeconds(0.1);
    }
    EXPECT_EQ(music.MelodyRepeatTimes(), 3);
    EXPECT_TRUE(h.Get<Engine::Button>(PlayButtonPath)->IsInteractable());
}

TEST_F(PianoTest, MelodyCodesWithoutAKeyImageAreReportedOnStart) {
    // Code 0 is the C key, while 42 lies beyond the 18 keys. The bad entry is reported by index
    // and value, and the good one still has to be marked below.
    MusicManager& music = Open([](nlohmann::json& m) { m["melodyNotes"] = {0, 42}; });
    EXPECT_TRUE(h.Logs().AnyErrorContains("melodyNotes[1] = 42 names no key image"));
    music.PlayMelody();  // marks what it can and goes on
    h.Step();
    EXPECT_EQ(MarkedKeys(), std::vector<std::string>{"C"});
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level10
