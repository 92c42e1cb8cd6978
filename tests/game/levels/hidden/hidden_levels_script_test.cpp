// The levels of hidden things, end to end by the game
// binary: headless, seeded with the level number, through the play scripts'
// drags that move covers aside or scratch them away and the taps that choose, on the real pointer path, judged from the state dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace {

using Engine::HasPreference;
using Engine::IntPreference;
using Engine::Shows;
using Json = nlohmann::json;

struct LevelCase {
    int level;
    const char* uncovered;  // a cover the solving script moved or scratched away
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

std::string Name(int level, const std::string& what) { return "level_" + std::to_string(level) + "_" + what; }

class HiddenLevelScript : public ::testing::TestWithParam<LevelCase> {
protected:
    bool Play(const std::string& kind) {
        return game.Play(GetParam().level, Name(GetParam().level, kind) + ".txt", {.seed = GetParam().level});
    }
    Json Dump(const std::string& what) const { return game.Dump(Name(GetParam().level, what) + ".json"); }

    Engine::LevelRun game;
};

TEST_P(HiddenLevelScript, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    EXPECT_EQ(solved["scene"]["buildIndex"], GetParam().level);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(HasPreference(solved, "livesLeft")) << "solved without losing a life";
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
    Json failed = Dump("failed");
    EXPECT_EQ(failed["scene"]["buildIndex"], GetParam().level);
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(IntPreference(failed, "livesLeft", -1), 29) << "exactly one life lost";
}

const LevelCase Levels[] = {
    {66, "/Canvas/LevelElementsPanel/Puzzle/Leaf0"},
    {81, "/Canvas/LevelElementsPanel/Puzzle/Sand/Cell60"},
    {94, "/Canvas/LevelElementsPanel/Puzzle/Sheet2"},
};

INSTANTIATE_TEST_SUITE_P(Levels, HiddenLevelScript, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<LevelCase>& p) { return "Level" + std::to_string(p.param.level); });

}  // namespace
