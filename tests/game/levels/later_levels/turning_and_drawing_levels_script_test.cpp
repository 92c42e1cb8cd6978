// The turning and drawing levels played end to end by the game binary:
// headless, seeded with the level number, through the play scripts' arcs and
// paths on the real pointer path, judged from the state dumps they write.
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
    const char* kind;  // for the reader of a failure
};

std::string Name(int level, const std::string& what) { return "level_" + std::to_string(level) + "_" + what; }

class TurningAndDrawingLevels : public ::testing::TestWithParam<LevelCase> {
protected:
    bool Play(const std::string& kind) {
        return game.Play(GetParam().level, Name(GetParam().level, kind) + ".txt", {.seed = GetParam().level});
    }
    Json Dump(const std::string& what) const { return game.Dump(Name(GetParam().level, what) + ".json"); }

    Engine::LevelRun game;
};

TEST_P(TurningAndDrawingLevels, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    EXPECT_EQ(solved["scene"]["buildIndex"], GetParam().level);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(HasPreference(solved, "livesLeft")) << "solved without losing a life";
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
    EXPECT_EQ(failed["scene"]["buildIndex"], GetParam().level);
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(IntPreference(failed, "livesLeft", -1), 29) << "exactly one life lost";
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
