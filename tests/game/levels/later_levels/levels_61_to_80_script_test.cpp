// Levels 61 to 80 on the puzzle families of the first sixty (the levels of
// the new kinds have tests of their own), played end to end by the game
// binary: headless, seeded with the level number, through the play scripts'
// taps, drags and typing on the real pointer path, judged from the dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_script_test.h"

namespace {

using Engine::HasPreference;
using Engine::IntPreference;
using Engine::Shows;
using Json = nlohmann::json;

// What a level's fail script costs.
enum class Cost {
    ThirdMissTakesALife,    // three wrong moves in one visit; the first shows the wrong-answer panel
    LifeAtOnceThenRestart,  // a move that cannot be taken back: a life at once, then the level starts again
};

struct LevelCase {
    int level;
    Cost cost;
    const char* undoneByTheRestart = nullptr;  // an object a move showed, hid or changed
};

using Levels61To80Script = Engine::LevelScriptTest<LevelCase>;

TEST_P(Levels61To80Script, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    Engine::ExpectSolvedCleanly(solved, Level());
}

TEST_P(Levels61To80Script, TheFailingScriptCostsWhatTheLevelCosts) {
    ASSERT_TRUE(Play("fail"));
    const bool atOnce = GetParam().cost == Cost::LifeAtOnceThenRestart;
    Json first = Dump("first_miss");
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_TRUE(Shows(first, "/Canvas/Menu/WrongAnswerPanel"));
    if (atOnce) {
        EXPECT_EQ(IntPreference(first, "livesLeft", -1), 29) << "the wrong check takes a life at once";
    } else {
        EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";
    }

    Json failed = Dump("failed");
    Engine::ExpectFailedWithOneLifeLost(failed, Level());
    if (atOnce) {
        ASSERT_NE(GetParam().undoneByTheRestart, nullptr);
        EXPECT_NE(Engine::TextOf(first, GetParam().undoneByTheRestart), Engine::TextOf(failed, GetParam().undoneByTheRestart))
            << "the level started again";
        EXPECT_FALSE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    }
}

const LevelCase Levels[] = {
    {61, Cost::ThirdMissTakesALife},
    {62, Cost::ThirdMissTakesALife},
    {64, Cost::ThirdMissTakesALife},
    {65, Cost::LifeAtOnceThenRestart, "/Canvas/LevelElementsPanel/Puzzle/Egg3"},
    {67, Cost::ThirdMissTakesALife},
    {69, Cost::ThirdMissTakesALife},
    {70, Cost::ThirdMissTakesALife},
    {72, Cost::ThirdMissTakesALife},
    {73, Cost::LifeAtOnceThenRestart, "/Canvas/LevelElementsPanel/Puzzle/Stop3"},
    {74, Cost::ThirdMissTakesALife},
    {75, Cost::ThirdMissTakesALife},
    {77, Cost::ThirdMissTakesALife},
    {78, Cost::ThirdMissTakesALife},
    {80, Cost::ThirdMissTakesALife},
};

INSTANTIATE_TEST_SUITE_P(Levels, Levels61To80Script, ::testing::ValuesIn(Levels), Engine::LevelCaseName<LevelCase>);

}  // namespace
