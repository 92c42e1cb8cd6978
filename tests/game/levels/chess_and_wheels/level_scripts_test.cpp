// Levels 11 and 12 played end to end by the game binary: the play scripts of
// tests/scripts/levels solve and fail each level through the pointer path,
// with a fixed seed, and the state dump shows the menu's answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Resources::Scripts::Levels::Level85 {
namespace {

using Engine::Shows;

struct ScriptCase {
    int level;
    const char* script;
    bool solves;
    const char* shownPicture;  // level 11: the picked figure's picture left in sight
};

class LevelScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LevelScript, EndsOnTheMenusAnswer) {
    const ScriptCase& c = GetParam();
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(c.level, c.script, {.extraArgs = "--ads off"}));
    nlohmann::json state = game.Dump("state.json");
    ASSERT_FALSE(state.is_discarded()) << "expected a state dump, got none\n" << game.Output();
    EXPECT_EQ(state["scene"]["buildIndex"], c.level);
    EXPECT_EQ(Shows(state, "/Canvas/Menu/LevelFinishPanel"), c.solves);
    EXPECT_EQ(Shows(state, "/Canvas/Menu/WrongAnswerPanel"), !c.solves);
    if (*c.shownPicture) {
        EXPECT_TRUE(Shows(state, std::string("/Canvas/LevelElementsPanel/Chess/PickCard/Pictures/") + c.shownPicture));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScript,
                         ::testing::Values(ScriptCase{11, "level_11_solve.txt", true, "PickedPurple"},
                                           ScriptCase{11, "level_11_fail.txt", false, "PickedGreen"},
                                           ScriptCase{12, "level_12_solve.txt", true, ""},
                                           ScriptCase{12, "level_12_fail.txt", false, ""}),
                         [](const ::testing::TestParamInfo<ScriptCase>& p) {
                             std::string name = p.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace Resources::Scripts::Levels::Level85
