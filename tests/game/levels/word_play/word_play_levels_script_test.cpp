// The levels played with the question's own words, end to end by the game
// binary: headless, seeded with the level number, through the play scripts'
// taps and drags on the real pointer path, judged from the state dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_script_test.h"

namespace {

using Engine::HasPreference;
using Engine::Shows;
using Json = nlohmann::json;

struct LevelCase {
    int level;
    const char* answer;  // the piece that solves it, which the finish leaves in its place or where it was dropped
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

using WordPlayLevelScript = Engine::LevelScriptTest<LevelCase>;

TEST_P(WordPlayLevelScript, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    Engine::ExpectSolvedCleanly(solved, Level());
    EXPECT_TRUE(Shows(solved, std::string("/Canvas/LevelElementsPanel/Words/") + GetParam().answer));
    EXPECT_EQ(Engine::TextOf(solved, "/Canvas/LevelElementsPanel/Header/Question"), "")
        << "the pieces draw the question";
}

TEST_P(WordPlayLevelScript, TheThirdWrongPieceCostsALife) {
    ASSERT_TRUE(Play("fail"));
    Json first = Dump("first_miss");
    EXPECT_TRUE(Shows(first, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";
    Engine::ExpectFailedWithOneLifeLost(Dump("failed"), Level());
}

const LevelCase Levels[] = {
    {63, "wrong"},
    {76, "fish"},
    {89, "end"},
};

INSTANTIATE_TEST_SUITE_P(Levels, WordPlayLevelScript, ::testing::ValuesIn(Levels), Engine::LevelCaseName<LevelCase>);

}  // namespace
