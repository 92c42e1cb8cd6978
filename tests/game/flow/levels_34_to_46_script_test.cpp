// Levels 34 to 46 played end to end by the game binary, headless and seeded
// with the level number, through their play scripts on the real pointer
// path. Every solve script must reach the level-finished panel without a
// life lost; every fail script must cost what its level costs.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/level_run.h"

namespace {

using Engine::HasPreference;
using Engine::IntPreference;
using Engine::Shows;
using Json = nlohmann::json;

constexpr const char* Finished = "/Canvas/Menu/LevelFinishPanel";
constexpr const char* Wrong = "/Canvas/Menu/WrongAnswerPanel";

// What a level's fail script shows.
enum class Cost {
    ThreeWrongAnswers,  // the wrong-answer panel on the first miss, a life on the third
    CannotFail,         // by its rules the level has no wrong move; there is no fail script
};

struct LevelScripts {
    int level;
    std::string suffix;     // of both scripts' names: level_NN_solve<suffix>, level_NN_fail<suffix>
    std::string extraArgs;  // for both runs
    Cost cost;
};

std::string Name(int level, const std::string& what) { return "level_" + std::to_string(level) + "_" + what; }

class LaterLevelScripts : public ::testing::TestWithParam<LevelScripts> {
protected:
    Engine::LevelRun game;
};

TEST_P(LaterLevelScripts, TheSolvingScriptFinishesTheLevel) {
    const LevelScripts& c = GetParam();
    ASSERT_TRUE(game.Play(c.level, Name(c.level, "solve" + c.suffix + ".txt"),
                          {.seed = c.level, .maxSeconds = 90, .extraArgs = c.extraArgs}));
    Json solved = game.Dump(Name(c.level, "solved.json"));
    EXPECT_EQ(solved["scene"]["buildIndex"], c.level);
    EXPECT_TRUE(Shows(solved, Finished));
    EXPECT_FALSE(Shows(solved, Wrong));
    EXPECT_FALSE(HasPreference(solved, "livesLeft")) << "solved without losing a life";
}

TEST_P(LaterLevelScripts, TheFailingScriptCostsWhatTheLevelCosts) {
    const LevelScripts& c = GetParam();
    if (c.cost == Cost::CannotFail) {
        EXPECT_FALSE(std::filesystem::exists(Engine::TestScript("levels/" + Name(c.level, "fail" + c.suffix + ".txt"))))
            << "a level that cannot be failed keeps no fail script";
        return;
    }
    ASSERT_TRUE(game.Play(c.level, Name(c.level, "fail" + c.suffix + ".txt"),
                          {.seed = c.level, .maxSeconds = 90, .extraArgs = c.extraArgs}));
    Json first = game.Dump(Name(c.level, "first_miss.json"));
    EXPECT_TRUE(Shows(first, Wrong));
    EXPECT_FALSE(Shows(first, Finished));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";

    Json failed = game.Dump(Name(c.level, "failed.json"));
    EXPECT_EQ(failed["scene"]["buildIndex"], c.level);
    EXPECT_FALSE(Shows(failed, Finished));
    EXPECT_EQ(IntPreference(failed, "livesLeft", -1), 29) << "the third wrong move takes a life";
}

// The levels and how they are played; a level that cannot be failed says so here.
const std::vector<LevelScripts> Levels{
    {34, "", "", Cost::ThreeWrongAnswers},
    {35, "", "", Cost::ThreeWrongAnswers},
    {35, "_russian", "--language ru", Cost::ThreeWrongAnswers},  // «алфавит»: 7 letters; 11 is wrong
    {36, "", "", Cost::ThreeWrongAnswers},
    {37, "", "", Cost::ThreeWrongAnswers},
    {38, "", "", Cost::ThreeWrongAnswers},
    {39, "", "", Cost::ThreeWrongAnswers},
    {40, "", "", Cost::ThreeWrongAnswers},
    {41, "", "", Cost::ThreeWrongAnswers},
    {42, "", "", Cost::ThreeWrongAnswers},
    {43, "", "", Cost::ThreeWrongAnswers},
    {44, "", "", Cost::ThreeWrongAnswers},
    {45, "", "", Cost::ThreeWrongAnswers},
    {46, "", "", Cost::CannotFail},  // the first drop hides every other spot
};

INSTANTIATE_TEST_SUITE_P(Levels, LaterLevelScripts, ::testing::ValuesIn(Levels), [](const auto& p) {
    return "Level" + std::to_string(p.param.level) + p.param.suffix;
});

}  // namespace
