// The turning and drawing levels played end to end by the game binary:
// headless, seeded with the level number, through the play scripts' arcs and
// paths on the real pointer path, judged from the state dumps they write.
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
    const char* kind;  // for the reader of a failure
};

using TurningAndDrawingLevels = Engine::LevelScriptTest<LevelCase>;

TEST_P(TurningAndDrawingLevels, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    Engine::ExpectSolvedCleanly(solved, Level());
}

// Every one of these levels judges a wrong turn or stroke as a wrong answer:
// the first shows the panel and costs nothing, the third of the visit a life.
TEST_P(TurningAndDrawingLevels, TheFailingScriptsThirdWrongAnswerCostsALife) {
    ASSERT_TRUE(Play("fail"));
    Json first = Dump("first_miss");
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_TRUE(Shows(first, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong answer costs no life yet";

    Json failed = Dump("failed");
    Engine::ExpectFailedWithOneLifeLost(failed, Level());
}

const LevelCase Levels[] = {
    {68, "turning"},
    {79, "turning"},
    {92, "turning"},
    {71, "drawing"},
    {85, "drawing"},
    {98, "drawing"},
};

INSTANTIATE_TEST_SUITE_P(Levels, TurningAndDrawingLevels, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                             return std::string(p.param.kind) + "Level" + std::to_string(p.param.level);
                         });

}  // namespace
