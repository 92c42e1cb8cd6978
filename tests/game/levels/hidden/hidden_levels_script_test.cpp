// The levels of hidden things, end to end by the game
// binary: headless, seeded with the level number, through the play scripts'
// drags that move covers aside or scratch them away and the taps that choose, on the real pointer path, judged from the state dumps.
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
    const char* uncovered;  // a cover the solving script moved or scratched away
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

using HiddenLevelScript = Engine::LevelScriptTest<LevelCase>;

TEST_P(HiddenLevelScript, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    Engine::ExpectSolvedCleanly(solved, Level());
    const Json start = Dump("start");
    const Json* before = Engine::FindObject(start, GetParam().uncovered);
    const Json* after = Engine::FindObject(solved, GetParam().uncovered);
    ASSERT_NE(before, nullptr) << "covered at the start";
    EXPECT_TRUE(after == nullptr || *after != *before) << "moved aside or scratched away";
}

TEST_P(HiddenLevelScript, TheThirdWrongThingCostsALife) {
    ASSERT_TRUE(Play("fail"));
    Json first = Dump("first_miss");
    EXPECT_TRUE(Shows(first, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";
    Engine::ExpectFailedWithOneLifeLost(Dump("failed"), Level());
}

const LevelCase Levels[] = {
    {66, "/Canvas/LevelElementsPanel/Puzzle/Leaf0"},
    {81, "/Canvas/LevelElementsPanel/Puzzle/Sand/Cell60"},
    {94, "/Canvas/LevelElementsPanel/Puzzle/Sheet2"},
};

INSTANTIATE_TEST_SUITE_P(Levels, HiddenLevelScript, ::testing::ValuesIn(Levels), Engine::LevelCaseName<LevelCase>);

}  // namespace
