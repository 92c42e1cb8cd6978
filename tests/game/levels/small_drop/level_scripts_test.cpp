// Levels 16 (two sticks), 17 (the red ball) and 18 (eleven exactly) played
// end to end by the game binary, through drags on the real pointer path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Resources::Scripts::Levels {
namespace {

using Engine::FindObject;
using Engine::Shows;
using Json = nlohmann::json;

// Objects in a dump are looked up by their full scene path, so the tests name a child by appending
// to this prefix, as in Puzzle + "/Spot2/FirstStickPicture".
const std::string Puzzle = "/Canvas/LevelElementsPanel/Puzzle";
const std::string Finished = "/Canvas/Menu/LevelFinishPanel";
const std::string Wrong = "/Canvas/Menu/WrongAnswerPanel";

TEST(SmallDropScripts, BothSticksOnOneSpotFinishTheLevel) {
    Engine::LevelRun game;
    // A run that fails ends the test here, before it asks for a dump that the run may not have
    // written.
    ASSERT_TRUE(game.Play(16, "level_16_solve.txt", {.maxSeconds = 120}));
    Json solved = game.Dump("level_16_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], 16);
    EXPECT_TRUE(Shows(solved, Finished));
    EXPECT_TRUE(Shows(solved, Puzzle + "/Spot2/FirstStickPicture"));
    EXPECT_TRUE(Shows(solved, Puzzle + "/Spot2/SecondStickPicture"));
    EXPECT_FALSE(Shows(solved, Puzzle + "/Spot1")) << "the other spots went away with the first stick";
    EXPECT_FALSE(Shows(solved, Puzzle + "/FirstStick"));
}

TEST(SmallDropScripts, SticksDroppedBesideTheSpotsGoBack) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(16, "level_16_fail.txt", {.maxSeconds = 120}));
    Json failed = game.Dump("level_16_failed.json");
    EXPECT_FALSE(Shows(failed, Finished));
    // A lookup gives nullptr when the object is not found in the dump, so the ASSERT below has to
    // come before the two dereferences.
    const Json* first = FindObject(failed, Puzzle + "/FirstStick");
    const Json* second = FindObject(failed, Puzzle + "/SecondStick");
    ASSERT_TRUE(first && second);
    // The braces build a JSON array of two numbers, and the parentheses around it keep the macro
    // from splitting its arguments at the inner comma. The comparison is exact, so a stick that
    // stops slightly off its place fails the test.
    EXPECT_EQ((*first)["position"], (Json{290.0, 560.0}));
    EXPECT_EQ((*second)["position"], (Json{790.0, 560.0}));
    EXPECT_TRUE(Shows(failed, Puzzle + "/Spot1"));
}

TEST(SmallDropScripts, SixThrowsFinishTheRedBall) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(17, "level_17_solve.txt", {.maxSeconds = 120}));
    Json solved = game.Dump("level_17_solved.json");
    EXPECT_TRUE(Shows(solved, Finished));
    EXPECT_FALSE(Shows(solved, Wrong));
    // Hole6 showing while Hole5 is hidden tells that the throws moved the hole along rather than
    // adding one to those on screen.
    EXPECT_TRUE(Shows(solved, Puzzle + "/Hole6"));
    EXPECT_FALSE(Shows(solved, Puzzle + "/Hole5"));
}

TEST(SmallDropScripts, FiveThrowsAreAWrongAnswer) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(17, "level_17_fail.txt", {.maxSeconds = 120}));
    Json failed = game.Dump("level_17_failed.json");
    EXPECT_TRUE(Shows(failed, Wrong));
    EXPECT_FALSE(Shows(failed, Finished));
    const Json* ball = FindObject(failed, Puzzle + "/RedBall");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ((*ball)["position"], (Json{540.0, 580.0})) << "the ball is back after every throw";
}

struct MoneyScript {
    const char* script;
    const char* dump;
    const char* shownAnswer;  // nullptr: a wrong answer
};

class MoneyScripts : public ::testing::TestWithParam<MoneyScript> {};

TEST_P(MoneyScripts, ElevenInTheWalletFinishesTheLevel) {
    const MoneyScript& c = GetParam();
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(18, c.script, {.maxSeconds = 120}));
    Json dump = game.Dump(c.dump);
    // shownAnswer carries the verdict as well as the picture: "FirstAnswer" expects the finish
    // panel and no wrong-answer panel, nullptr expects the reverse.
    EXPECT_EQ(Shows(dump, Finished), c.shownAnswer != nullptr);
    EXPECT_EQ(Shows(dump, Wrong), c.shownAnswer == nullptr);
    for (const char* answer : {"FirstAnswer", "SecondAnswer"}) {
        // The null test has to come first, because building a std::string from a null pointer is
        // undefined. With nullptr both pictures are expected to be hidden.
        bool expected = c.shownAnswer && std::string(c.shownAnswer) == answer;
        EXPECT_EQ(Shows(dump, Puzzle + "/" + answer), expected) << answer;
    }
}

INSTANTIATE_TEST_SUITE_P(Level18, MoneyScripts,
                         ::testing::Values(MoneyScript{"level_18_solve.txt", "level_18_solved.json", "FirstAnswer"},
                                           MoneyScript{"level_18_solve_notes.txt", "level_18_solved_notes.json",
                                                       "SecondAnswer"},
                                           MoneyScript{"level_18_fail.txt", "level_18_failed.json", nullptr}),
                         [](const ::testing::TestParamInfo<MoneyScript>& p) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut at the first dot: "level_18_solve_notes.txt" gives
                             // "level_18_solve_notes". Script names must therefore differ before
                             // the dot.
                             std::string name = p.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace Resources::Scripts::Levels
