// Levels 19 (the parking lot, digits dropped into boxes) and 20 (cheer up,
// pictures dropped into frames) played end to end by the game binary,
// through drags and taps on the real pointer path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Resources::Scripts::Levels {
namespace {

using Engine::FindObject;
using Engine::Shows;
using Engine::TextOf;
using Json = nlohmann::json;

// Levels 19 and 20 use the same paths for the puzzle and the menu panels, so the tests for both
// share these.
const std::string Puzzle = "/Canvas/LevelElementsPanel/Puzzle";
const std::string Finished = "/Canvas/Menu/LevelFinishPanel";
const std::string Wrong = "/Canvas/Menu/WrongAnswerPanel";

// Degrees about z as the dump gives them: an upright object has none, and
// one not shown gives -1.
double TurnOf(const Json& dump, const std::string& path) {
    // The fallback of -1 keeps a missing object from passing as upright where a test expects 0.0.
    const Json* o = FindObject(dump, path);
    return o ? o->value("rotation", 0.0) : -1.0;
}

TEST(DropLevelScripts, EightySevenIsTheSpotUnderTheCar) {
    Engine::LevelRun game;
    // The dumps read below are written while the script plays, so a failed run ends the test here.
    ASSERT_TRUE(game.Play(19, "level_19_solve.txt"));
    Json solved = game.Dump("level_19_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], 19);
    EXPECT_TRUE(Shows(solved, Finished));
    EXPECT_FALSE(Shows(solved, Wrong));
    EXPECT_EQ(TextOf(solved, Puzzle + "/Slot1/Label"), "8") << "the second digit replaced the first guess";
    EXPECT_EQ(TextOf(solved, Puzzle + "/Slot2/Label"), "7");
    const Json* eight = FindObject(solved, Puzzle + "/Digit8");
    ASSERT_NE(eight, nullptr);
    // The position is compared exactly, so the digit has to return to its starting point and not
    // merely near it.
    EXPECT_EQ((*eight)["position"], (Json{540.0, 540.0})) << "a dropped digit goes back to its place";
}

TEST(DropLevelScripts, SeventyEightReadsTheLotTheWrongWayRound) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(19, "level_19_fail.txt"));
    Json failed = game.Dump("level_19_failed.json");
    EXPECT_TRUE(Shows(failed, Wrong));
    EXPECT_FALSE(Shows(failed, Finished));
    // The same two digits as in the solution, in swapped boxes: the order decides, not just which
    // digits are used.
    EXPECT_EQ(TextOf(failed, Puzzle + "/Slot1/Label"), "7");
    EXPECT_EQ(TextOf(failed, Puzzle + "/Slot2/Label"), "8");
}

TEST(DropLevelScripts, SmilesInTheFramesAndTheBigFaceTurnedFinishTheLevel) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(20, "level_20_solve.txt"));
    Json solved = game.Dump("level_20_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], 20);
    EXPECT_TRUE(Shows(solved, Finished));
    EXPECT_FALSE(Shows(solved, Wrong));
    for (int frame = 1; frame <= 5; ++frame) {
        // A frame takes on the turn of the face dropped into it, and the smile is turned by 180
        // degrees, so 180 in a frame means that a smile was dropped there.
        EXPECT_EQ(TurnOf(solved, Puzzle + "/Face" + std::to_string(frame)), 180.0) << "frame " << frame;
    }
    EXPECT_EQ(TurnOf(solved, Puzzle + "/Ball"), 180.0);
}

TEST(DropLevelScripts, TheBigFaceLeftSadIsAWrongAnswer) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(20, "level_20_fail.txt"));
    Json failed = game.Dump("level_20_failed.json");
    EXPECT_TRUE(Shows(failed, Wrong));
    EXPECT_FALSE(Shows(failed, Finished));
    EXPECT_EQ(TurnOf(failed, Puzzle + "/Face2"), 180.0) << "the frame took the smile's half turn";
    // The big face is still upright, and the level needs it turned as well as smiles in the
    // frames.
    EXPECT_EQ(TurnOf(failed, Puzzle + "/Ball"), 0.0);
    const Json* smile = FindObject(failed, Puzzle + "/Smile");
    ASSERT_NE(smile, nullptr);
    EXPECT_EQ((*smile)["position"], (Json{300.0, 570.0})) << "the smile goes back after every drop";
}

TEST(DropLevelScripts, ASurprisedFaceIsNoSmileEvenWithTheBigFaceTurned) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(20, "level_20_fail_face.txt"));
    Json failed = game.Dump("level_20_failed_face.json");
    EXPECT_TRUE(Shows(failed, Wrong));
    EXPECT_FALSE(Shows(failed, Finished));
    EXPECT_EQ(TurnOf(failed, Puzzle + "/Face1"), 0.0) << "the upright face stands the frame upright";
    // The reverse of the sad big face: here Ball is turned as it should be, so the upright face in
    // frame 1 is what makes the answer wrong.
    EXPECT_EQ(TurnOf(failed, Puzzle + "/Ball"), 180.0);
}

TEST(DropLevelScripts, AWrongCheckCostsALifeAndSetsTheLevelUpAgain) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(20, "level_20_retry.txt"));
    // Both dumps come from one run, the first at the wrong check and the second after the board
    // was set up again and solved.
    Json wrong = game.Dump("level_20_retry_wrong.json");
    EXPECT_TRUE(Shows(wrong, Wrong));
    // The -1 is returned when no livesLeft is stored, so a life that was not taken cannot pass for
    // 29.
    EXPECT_EQ(Engine::IntPreference(wrong, "livesLeft", -1), 29) << "one life at once";
    Json solved = game.Dump("level_20_retry_solved.json");
    EXPECT_TRUE(Shows(solved, Finished)) << "the restarted board can be solved";
    EXPECT_EQ(TurnOf(solved, Puzzle + "/Face1"), 180.0) << "the surprised face is gone from frame 1";
}

TEST(DropLevelScripts, TappingCheckAgainWhileTheWrongAnswerShowsCostsNoMoreLives) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(20, "level_20_double_check.txt"));
    Json wrong = game.Dump("level_20_double_check.json");
    EXPECT_TRUE(Shows(wrong, Wrong));
    // A life for each of the three taps would leave 27 of the 30.
    EXPECT_EQ(Engine::IntPreference(wrong, "livesLeft", -1), 29) << "three taps, one wrong check, one life";
}

}  // namespace
}  // namespace Resources::Scripts::Levels
