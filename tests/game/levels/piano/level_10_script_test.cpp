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

}  // namespace
}  // namespace Resources::Scripts::Levels::Level10
