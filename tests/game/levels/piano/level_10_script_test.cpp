// Level 10 played end to end by the game binary: headless, seeded, through the
// play scripts' taps on the real pointer path, judged from the state dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/level_run.h"

namespace Resources::Scripts::Levels::Level10 {
namespace {

using Engine::HasPreference;
using Engine::IntPreference;
using Engine::Shows;
using Json = nlohmann::json;

constexpr int Level = 10;
const Engine::LevelRun::Options Seeded{.seed = 10};

TEST(Level10Script, PlayingTheMelodyBackFinishesTheLevel) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(Level, "level_10_solve.txt", Seeded));
    Json solved = game.Dump("level_10_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], Level);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/LevelElementsPanel/Piano/Keys/Blocker"));
}

TEST(Level10Script, ThreeWrongMelodiesShowTheWrongAnswerPanelAndCostALife) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(Level, "level_10_fail.txt", Seeded));
    Json first = game.Dump("level_10_first_miss.json");
    EXPECT_TRUE(Shows(first, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";

    Json failed = game.Dump("level_10_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(IntPreference(failed, "livesLeft", -1), 29) << "the third wrong move takes a life";
}

// The background music as the dump lists it: its volume, or -1 when it does not play.
double MusicVolume(const Json& dump) {
    for (const Json& voice : dump["audio"]["voices"]) {
        if (voice["object"] == "/AudioManager/Music" && !voice["paused"].get<bool>()) return voice["volume"];
    }
    return -1;
}

// The piano level is quiet while the melody plays, shows that it listens to
// the player's taps, and leaving it brings the music back at full volume.
TEST(Level10Script, TheMusicComesBackAfterThePianoAndThePianoShowsItListens) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(Level, "level_10_music_back.txt", Seeded));
    Json quiet = game.Dump("level_10_quiet.json");
    EXPECT_LT(MusicVolume(quiet), 0.01) << "no music under the melody";
    EXPECT_FALSE(Shows(quiet, "/Canvas/LevelElementsPanel/Piano/MelodyCard/Listening"));
    Json listening = game.Dump("level_10_listening.json");
    EXPECT_TRUE(Shows(listening, "/Canvas/LevelElementsPanel/Piano/MelodyCard/Listening"));
    Json left = game.Dump("level_10_left.json");
    EXPECT_EQ(left["scene"]["buildIndex"], Level + 1);
    EXPECT_NEAR(MusicVolume(left), 1.0, 1e-3) << "back, faded in over three seconds";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level10
