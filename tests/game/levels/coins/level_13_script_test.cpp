// Level 13 played end to end by the game binary, through drags on the real
// pointer path, judged from the state dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Resources::Scripts::Levels::Level56 {
namespace {

using Engine::FindObject;
using Engine::Shows;
using Json = nlohmann::json;

// Passed to Play to choose the level and compared with the build index in the solved dump, so a
// script that ended in another scene fails.
constexpr int Level = 13;
const std::string Puzzle = "/Canvas/LevelElementsPanel/Puzzle";

TEST(Level13Script, FourThreeThreeWithTheFourCupStackedFinishesTheLevel) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(Level, "level_13_solve.txt", {.maxSeconds = 120}));
    Json solved = game.Dump("level_13_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], Level);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(solved, Puzzle + "/Coin0")) << "dropped coins leave the table";
    EXPECT_TRUE(Shows(solved, Puzzle + "/Cup1/Coins/Coin3"));
    // Coin names count from zero, so Coin3 shown with Coin4 hidden means the first cup ends with
    // exactly four coins, provided its coins appear in name order.
    EXPECT_FALSE(Shows(solved, Puzzle + "/Cup1/Coins/Coin4"));
    const Json* cup1 = FindObject(solved, Puzzle + "/Cup1");
    const Json* cup2 = FindObject(solved, Puzzle + "/Cup2");
    // Both lookups can give null, and the next line dereferences them, so the test has to stop
    // here if either cup is absent.
    ASSERT_TRUE(cup1 && cup2);
    // Only x is compared, which leaves the stacked cup free to sit at a different height.
    EXPECT_EQ((*cup1)["position"][0], (*cup2)["position"][0]) << "the cup with four stands in the second cup";
}

TEST(Level13Script, CupsLeftStandingApartAreAWrongAnswer) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(Level, "level_13_fail.txt", {.maxSeconds = 120}));
    Json failed = game.Dump("level_13_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    const Json* cup1 = FindObject(failed, Puzzle + "/Cup1");
    ASSERT_NE(cup1, nullptr);
    // Compares x and y together as a two-number JSON array.
    EXPECT_EQ((*cup1)["position"], (Json{220.0, 1000.0})) << "the cup taken off the stack went back to its place";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level56
