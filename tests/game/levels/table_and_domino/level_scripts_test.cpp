// Levels 14 (the fruit table) and 15 (the next domino) played end to end by
// the game binary, through drags on the real pointer path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Resources::Scripts::Levels::Level87 {
namespace {

using Engine::FindObject;
using Engine::Shows;
using Json = nlohmann::json;

// Both levels keep their pieces under this path, so one prefix serves the two scenes.
const std::string Puzzle = "/Canvas/LevelElementsPanel/Puzzle";

TEST(TableAndDominoScripts, FillingTheGapsFinishesTheTable) {
    Engine::LevelRun game;
    // The run must get through its script first, because the dump below is the state the script
    // left. An ASSERT ends the test here rather than judging a half-played level.
    ASSERT_TRUE(game.Play(14, "level_14_solve.txt", {.maxSeconds = 120}));
    Json solved = game.Dump("level_14_solved.json");
    // The finish panel opens over the level's own scene, so the puzzle objects can still be looked
    // up in the same dump.
    EXPECT_EQ(solved["scene"]["buildIndex"], 14);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    const Json* apple = FindObject(solved, Puzzle + "/Apple");
    ASSERT_NE(apple, nullptr);
    // The comparison is exact: the picture has to be back on its start position, not just near it.
    EXPECT_EQ((*apple)["position"], (Json{240.0, 590.0})) << "a placed picture jumps back";
}

TEST(TableAndDominoScripts, AFruitOutsideTheSquareIsAWrongTable) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(14, "level_14_fail.txt", {.maxSeconds = 120}));
    Json failed = game.Dump("level_14_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    // Each test looks at both panels, so a level that opened the two together would fail as well.
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
}

TEST(TableAndDominoScripts, FourOverThreeFinishesTheDomino) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(15, "level_15_solve.txt", {.maxSeconds = 120}));
    Json solved = game.Dump("level_15_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], 15);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    const std::string top = Puzzle + "/Answer/TopHalf";
    // Four places lit make the four of the top half. Place7 below has to stay dark, so a half with
    // every dot switched on does not pass.
    for (int place : {0, 2, 3, 5}) EXPECT_TRUE(Shows(solved, top + "/Dots/Place" + std::to_string(place))) << place;
    EXPECT_FALSE(Shows(solved, top + "/Dots/Place7"));
    EXPECT_FALSE(Shows(solved, top + "/QuestionMark"));
}

TEST(TableAndDominoScripts, TheSequenceReadBackwardsIsAWrongDomino) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(15, "level_15_fail.txt", {.maxSeconds = 120}));
    Json failed = game.Dump("level_15_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    const Json* dot = FindObject(failed, Puzzle + "/TopDot");
    // The lookup gives a pointer that is null when the path is missing, so this must stop the test
    // before the position is read.
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ((*dot)["position"], (Json{290.0, 837.5})) << "a dot dropped beside the tile goes back";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level87
