// Levels 6 to 9 played end to end by the game binary: headless, seeded with
// the level number, through the play scripts' taps and typing on the real
// pointer path, judged from the state dumps. The memory scripts know the
// deal that their seed gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Resources::Scripts::Levels::Level1 {
namespace {

using Engine::HasPreference;
using Engine::IntPreference;
using Engine::Shows;
using Json = nlohmann::json;

constexpr int FirstLevel = 6;
constexpr int LastLevel = 9;

class CardAndTextLevelsScript : public ::testing::TestWithParam<int> {
protected:
    // Plays tests/scripts/levels/level_<NN>_<kind>.txt, seeded with the level number.
    bool Play(const std::string& kind) { return game.Play(GetParam(), Name(kind) + ".txt", {.seed = GetParam()}); }
    Json Dump(const std::string& what) const { return game.Dump(Name(what) + ".json"); }

    Engine::LevelRun game;

private:
    std::string Name(const std::string& what) const {
        return "level_" + std::string(GetParam() < 10 ? "0" : "") + std::to_string(GetParam()) + "_" + what;
    }
};

TEST_P(CardAndTextLevelsScript, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    EXPECT_EQ(solved["scene"]["buildIndex"], GetParam());
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(HasPreference(solved, "livesLeft")) << "solved without losing a life";
}

TEST_P(CardAndTextLevelsScript, TheFailingScriptMakesThreeWrongMovesAndLosesALife) {
    ASSERT_TRUE(Play("fail"));
    Json first = Dump("first_miss");
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";
    // The memory match counts a mix-up quietly; the other levels show the wrong answer.
    EXPECT_EQ(Shows(first, "/Canvas/Menu/WrongAnswerPanel"), GetParam() != 6);

    Json failed = Dump("failed");
    EXPECT_EQ(failed["scene"]["buildIndex"], GetParam());
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(IntPreference(failed, "livesLeft", -1), 29) << "the third wrong move takes a life";
}

INSTANTIATE_TEST_SUITE_P(Levels, CardAndTextLevelsScript, ::testing::Range(FirstLevel, LastLevel + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

// The answer typed on the keyboard at once: the field has it from the start,
// takes digits only, keeps it past a keypad tap, and Enter checks.
TEST(TypedAnswer, TheKeyboardTypesIntoLevel8AtOnceAndEnterChecks) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(8, "level_08_typed.txt"));
    Json before = game.Dump("level_08_typed_before.json");
    EXPECT_EQ(Engine::TextOf(before, "/Canvas/LevelElementsPanel/Answer/Field/Value"), "60");
    EXPECT_FALSE(Shows(before, "/Canvas/Menu/LevelFinishPanel"));
    Json solved = game.Dump("level_08_typed.json");
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
}

// The answer typed on a keyboard that writes other digits than the keypad's.
class TypedAnswerScript : public ::testing::TestWithParam<std::string> {};

TEST_P(TypedAnswerScript, SixtyInTheDigitsOfAnotherKeyboardFinishesLevel8) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(8, "level_08_solve_" + GetParam() + ".txt"));
    Json solved = game.Dump("level_08_solved.json");
    EXPECT_NE(Engine::TextOf(solved, "/Canvas/LevelElementsPanel/Answer/Field/Value"), "60") << "typed as it was";
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
}

INSTANTIATE_TEST_SUITE_P(Keyboards, TypedAnswerScript, ::testing::Values("fullwidth", "arabic"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace Resources::Scripts::Levels::Level1
