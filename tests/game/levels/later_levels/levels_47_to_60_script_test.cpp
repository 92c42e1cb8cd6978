// Levels 47 to 60 played end to end by the game binary: headless, seeded with
// the level number, through the play scripts' taps, drags and typing on the
// real pointer path, judged from the state dumps the scripts write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/level_script_test.h"
#include "support/scratch_folder.h"

namespace {

using Engine::HasPreference;
using Engine::IntPreference;
using Engine::Shows;
using Json = nlohmann::json;

// What a level's fail script costs.
enum class Cost {
    ThirdMissTakesALife,  // three wrong moves in one visit; the first shows the wrong-answer panel
    ThirdSlipTakesALife,  // the same count kept quietly (the memory boards), no panel
    LifeAtOnceThenRestart,  // a move that cannot be taken back: a life at once, then the level starts again
};

struct LevelCase {
    int level;
    Cost cost;
    const char* undoneByTheRestart = nullptr;  // an object a move showed, hid or turned
};

// An object's line in a dump, or null when it is inactive.
Json EntryOf(const Json& dump, const std::string& path) {
    const Json* entry = Engine::FindObject(dump, path);
    return entry ? *entry : Json();
}

using Levels47To60Script = Engine::LevelScriptTest<LevelCase>;

TEST_P(Levels47To60Script, TheSolvingScriptFinishesTheLevel) {
    ASSERT_TRUE(Play("solve"));
    Json solved = Dump("solved");
    Engine::ExpectSolvedCleanly(solved, Level());
}

TEST_P(Levels47To60Script, TheFailingScriptCostsWhatTheLevelCosts) {
    ASSERT_TRUE(Play("fail"));
    const Cost cost = GetParam().cost;
    Json first = Dump("first_miss");
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(Shows(first, "/Canvas/Menu/WrongAnswerPanel"), cost != Cost::ThirdSlipTakesALife);
    if (cost == Cost::LifeAtOnceThenRestart) {
        EXPECT_EQ(IntPreference(first, "livesLeft", -1), 29) << "the wrong check takes a life at once";
    } else {
        EXPECT_FALSE(HasPreference(first, "livesLeft")) << "one wrong move costs no life yet";
    }

    Json failed = Dump("failed");
    Engine::ExpectFailedWithOneLifeLost(failed, Level());
    if (cost == Cost::LifeAtOnceThenRestart) {
        ASSERT_NE(GetParam().undoneByTheRestart, nullptr);
        EXPECT_NE(EntryOf(first, GetParam().undoneByTheRestart), EntryOf(failed, GetParam().undoneByTheRestart))
            << "the level started again";
        EXPECT_FALSE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    }
}

const LevelCase Levels[] = {
    {47, Cost::ThirdMissTakesALife},
    {48, Cost::LifeAtOnceThenRestart, "/Canvas/LevelElementsPanel/Puzzle/Lid"},
    {49, Cost::ThirdMissTakesALife},
    {50, Cost::ThirdMissTakesALife},
    {51, Cost::LifeAtOnceThenRestart, "/Canvas/LevelElementsPanel/Puzzle/Water/Crumb5"},
    {52, Cost::ThirdMissTakesALife},
    {53, Cost::ThirdMissTakesALife},
    {54, Cost::ThirdMissTakesALife},
    {55, Cost::ThirdMissTakesALife},
    {56, Cost::ThirdMissTakesALife},
    {57, Cost::ThirdMissTakesALife},
    {58, Cost::ThirdMissTakesALife},
    {59, Cost::ThirdMissTakesALife},
    {60, Cost::ThirdSlipTakesALife},
};

INSTANTIATE_TEST_SUITE_P(Levels, Levels47To60Script, ::testing::ValuesIn(Levels), Engine::LevelCaseName<LevelCase>);

// The doorbell replays the tune without the cover; pressed while the one play
// of the music button sounds, it must land on the cover, or the keys would
// stay covered with the music button already dark.
TEST(Level49Doorbell, ABellTapDuringTheOnePlayHitsTheCoverThenTheBellRingsAndTheTuneCanBePlayed) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(49, "level_49_bell_during_play.txt", {.seed = 49}));
    Json covered = game.Dump("level_49_bell_covered.json");
    EXPECT_TRUE(Shows(covered, "/Canvas/LevelElementsPanel/Piano/Blocker"));
    EXPECT_FALSE(Shows(covered, "/Canvas/LevelElementsPanel/Piano/Door/Bell/Waves")) << "the tap never reached the bell";

    const std::string waves = "/Canvas/LevelElementsPanel/Piano/Door/Bell/Waves";
    Json ringing = game.Dump("level_49_bell_ringing.json");
    EXPECT_FALSE(Shows(ringing, "/Canvas/LevelElementsPanel/Piano/Blocker"));
    EXPECT_TRUE(Shows(ringing, waves)) << "the bell rings while the tune replays";
    EXPECT_FALSE(Shows(game.Dump("level_49_bell_quiet.json"), waves));

    Json solved = game.Dump("level_49_solved_after_bell.json");
    EXPECT_FALSE(Shows(solved, "/Canvas/LevelElementsPanel/Piano/Blocker"));
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
}

// Level 50 is an ordinary level; leaving it asks for the second rating, once
// per install, before the first (which counts next-level steps since launch).
TEST(Level50Rating, OnAFreshInstallTheNextButtonAsksForTheSecondRatingAndItsConfirmGoesOn) {
    Engine::LevelRun game;
    ASSERT_TRUE(game.Play(50, "level_50_rating.txt", {.seed = 50}));
    Json rating = game.Dump("level_50_rating.json");
    EXPECT_EQ(rating["scene"]["buildIndex"], 50) << "the dialog opens in place of the load";
    EXPECT_TRUE(Shows(rating, "/Canvas/Menu/RateUsPanel"));
    EXPECT_FALSE(Shows(rating, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_TRUE(HasPreference(rating, "secondRateDialogShown"));
    EXPECT_FALSE(HasPreference(rating, "firstRateDialogShown"));

    Json rated = game.Dump("level_50_rated.json");
    EXPECT_EQ(rated["scene"]["buildIndex"], 51);
    EXPECT_FALSE(Shows(rated, "/Canvas/Menu/RateUsPanel"));
    EXPECT_EQ(IntPreference(rated, "LastLevelUnlocked", 0), 51);
    EXPECT_FALSE(HasPreference(rated, "firstRateDialogShown")) << "two steps since launch are not five";
}

// Levels 46 to 50 in one run from a fresh install, each by its own solve
// script and the finish panel's next button: the fifth next-level step since
// launch is level 50's, and the level-50 rule is asked first, so only the
// second rating dialog shows; its confirm loads level 51. None of these five
// levels deals at random, so their scripts chain whatever the seed.
std::string ChainedSolveScripts(int first, int last) {
    std::string chain;
    for (int level = first; level <= last; ++level) {
        std::ifstream in(Engine::TestScript("levels/" + Engine::LevelFileName(level, "solve") + ".txt"));
        EXPECT_TRUE(in.good()) << "no solve script for level " << level;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("quit", 0) == 0 || line.rfind("dump-state", 0) == 0 || line.rfind("screenshot", 0) == 0) continue;
            chain += line + "\n";
        }
        chain += "wait 0.5\ntap /Canvas/Menu/LevelFinishPanel/Buttons/NextButton\nwait 1.5\n";
        if (level == last) chain += "dump-state rating.json\ntap /Canvas/Menu/RateUsPanel/ConfirmButton\nwait 1.5\n";
        chain += "dump-state after_" + std::to_string(level) + ".json\n";
    }
    return chain + "quit\n";
}

TEST(Level50Rating, FiveLevelsInOneRunEndingOnFiftyShowOnlyTheSecondRatingDialog) {
    Engine::ScratchFolder folder;
    std::ofstream(folder.Path() / "chain.txt") << ChainedSolveScripts(46, 50);
    Engine::BinaryRun run = Engine::RunBinary(
        "--headless --level 46 --seed 46 --max-seconds 120 --ads off --content " + Engine::Quoted(RIDDLEBOX_CONTENT_DIR) +
            " --data-dir " + Engine::Quoted(folder.Path() / "data") + " --script " + Engine::Quoted(folder.Path() / "chain.txt"),
        folder.Path());
    ASSERT_EQ(run.code, 0) << run.output;
    for (int level = 46; level < 50; ++level) {
        Json after = Engine::ReadJson(folder.Path() / ("after_" + std::to_string(level) + ".json"));
        EXPECT_EQ(after["scene"]["buildIndex"], level + 1) << "the next button after level " << level;
    }
    Json rating = Engine::ReadJson(folder.Path() / "rating.json");
    EXPECT_EQ(rating["scene"]["buildIndex"], 50);
    EXPECT_TRUE(Shows(rating, "/Canvas/Menu/RateUsPanel"));
    EXPECT_TRUE(HasPreference(rating, "secondRateDialogShown"));
    EXPECT_FALSE(HasPreference(rating, "firstRateDialogShown")) << "the fifth step was level 50's: one dialog only";
    Json rated = Engine::ReadJson(folder.Path() / "after_50.json");
    EXPECT_EQ(rated["scene"]["buildIndex"], 51);
    EXPECT_FALSE(Shows(rated, "/Canvas/Menu/RateUsPanel"));
    EXPECT_FALSE(HasPreference(rated, "firstRateDialogShown"));
}

// Levels 81 to 100 play through the same two scripts and the same checks.
const LevelCase Levels81To100[] = {
    {82, Cost::ThirdMissTakesALife},
    {83, Cost::ThirdMissTakesALife},
    {84, Cost::ThirdMissTakesALife},
    {86, Cost::ThirdMissTakesALife},
    {87, Cost::ThirdMissTakesALife},
    {88, Cost::ThirdMissTakesALife},
    {90, Cost::ThirdMissTakesALife},
    {91, Cost::ThirdMissTakesALife},
    {93, Cost::ThirdMissTakesALife},
    {95, Cost::ThirdMissTakesALife},
    {96, Cost::LifeAtOnceThenRestart, "/Canvas/LevelElementsPanel/Puzzle/Display/Value"},
    {97, Cost::ThirdMissTakesALife},
    {99, Cost::ThirdMissTakesALife},
    {100, Cost::ThirdMissTakesALife},
};

INSTANTIATE_TEST_SUITE_P(Levels81To100, Levels47To60Script, ::testing::ValuesIn(Levels81To100), Engine::LevelCaseName<LevelCase>);

// With the real list, the last level's finish offers no next level but the
// panel that says more are coming.
TEST(LastLevel, FinishingItOpensTheNewLevelsComingSoonPanel) {
    const Json list = Engine::ReadJson(std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "scenes/scene_list.json");
    const std::string last = std::to_string(list["scenes"].size() - 1);  // the intro is entry 0
    Engine::ScratchFolder folder;
    Engine::BinaryRun run = Engine::RunBinary(
        "--headless --level " + last + " --seed 60 --max-seconds 60 --content " + Engine::Quoted(RIDDLEBOX_CONTENT_DIR) +
            " --data-dir " + Engine::Quoted(folder.Path() / "data") + " --script " +
            Engine::Quoted(Engine::TestScript("levels/level_" + last + "_solve.txt")),
        folder.Path());
    ASSERT_EQ(run.code, 0) << run.output;
    Json solved = Engine::ReadJson(folder.Path() / ("level_" + last + "_solved.json"));
    ASSERT_EQ(solved["scene"]["buildIndex"], std::stoi(last));
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/NewLevelsComingSoonPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
}

}  // namespace
