// Levels 21 to 33 played end to end by the game binary: headless, seeded,
// through the play scripts' taps, drags and typing on the real pointer path,
// judged from the state dumps. Every solving script ends on the finish panel
// without a lost life; every failing script makes the level's wrong moves
// until the visit costs its first life.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "support/level_script_test.h"

namespace {

using Engine::HasPreference;
using Engine::Shows;
using Json = nlohmann::json;

struct LevelCase {
    int level;
    // Whether the failing script's first dump shows the wrong-answer panel (a
    // memory slip counts quietly).
    bool missShowsPanel = true;
    int seed = 7;
    // After the failing script, a label and the text it shows (none: not checked).
    const char* failedLabel = nullptr;
    const char* failedText = nullptr;
    // An object the solving script's end shows (none: not checked).
    const char* solvedShows = nullptr;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << ", seed " << c.seed; }

using LaterLevelScript = Engine::LevelScriptTest<LevelCase>;

TEST_P(LaterLevelScript, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    Engine::ExpectSolvedCleanly(solved, Level());
    if (GetParam().solvedShows) {
        EXPECT_TRUE(Shows(solved, GetParam().solvedShows)) << GetParam().solvedShows;
    }
}

TEST_P(LaterLevelScript, TheFailingScriptCostsALife) {
    ASSERT_TRUE(Play("fail"));
    Json first = Dump("first_miss");
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";
    EXPECT_EQ(Shows(first, "/Canvas/Menu/WrongAnswerPanel"), GetParam().missShowsPanel);

    Json failed = Dump("failed");
    Engine::ExpectFailedWithOneLifeLost(failed, Level());
    if (GetParam().failedLabel) {
        EXPECT_EQ(Engine::TextOf(failed, GetParam().failedLabel), GetParam().failedText);
    }
}

// Seeded levels use their number as the seed their scripts were written for.
const LevelCase Levels[] = {
    {.level = 21},
    {.level = 22, .missShowsPanel = false, .seed = 22},
    {.level = 23},
    {.level = 24},
    {.level = 25},
    {.level = 26},
    {.level = 27, .seed = 27, .solvedShows = "/Canvas/LevelElementsPanel/Chess/Board/TapCue"},
    // The check is wrong after five taps before it is pressed: no life yet; the
    // check costs one and the level starts again from 25.
    {.level = 28, .missShowsPanel = false, .failedLabel = "/Canvas/LevelElementsPanel/Puzzle/Display/Value", .failedText = "25"},
    {.level = 29},
    {.level = 30},
    {.level = 31},
    {.level = 32, .seed = 32},
    {.level = 33},
};

INSTANTIATE_TEST_SUITE_P(Levels, LaterLevelScript, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                             return "Level" + std::to_string(p.param.level);
                         });

}  // namespace
