// Levels 14 (the fruit table) and 15 (the next domino) played end to end by
// the game binary, through drags on the real pointer path.
#include "game/levels/small_drop/level_script.h"

namespace Resources::Scripts::Levels::Level87 {
namespace {

const std::string Puzzle = "/Canvas/LevelElementsPanel/Puzzle";

class TableAndDominoScripts : public LevelScriptTest {};

TEST_F(TableAndDominoScripts, FillingTheGapsFinishesTheTable) {
    Play(14, "level_14_solve.txt");
    Json solved = Dump("level_14_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], 14);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    const Json* apple = Find(solved, Puzzle + "/Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ((*apple)["position"], (Json{240.0, 590.0})) << "a placed picture jumps back";
}

TEST_F(TableAndDominoScripts, AFruitOutsideTheSquareIsAWrongTable) {
    Play(14, "level_14_fail.txt");
    Json failed = Dump("level_14_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
}

TEST_F(TableAndDominoScripts, FourOverThreeFinishesTheDomino) {
    Play(15, "level_15_solve.txt");
    Json solved = Dump("level_15_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], 15);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    const std::string top = Puzzle + "/Answer/TopHalf";
    for (int place : {0, 2, 3, 5}) EXPECT_TRUE(Shows(solved, top + "/Dots/Place" + std::to_string(place))) << place;
    EXPECT_FALSE(Shows(solved, top + "/Dots/Place7"));
    EXPECT_FALSE(Shows(solved, top + "/QuestionMark"));
}

TEST_F(TableAndDominoScripts, TheSequenceReadBackwardsIsAWrongDomino) {
    Play(15, "level_15_fail.txt");
    Json failed = Dump("level_15_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    const Json* dot = Find(failed, Puzzle + "/TopDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ((*dot)["position"], (Json{290.0, 837.5})) << "a dot dropped beside the tile goes back";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level87
