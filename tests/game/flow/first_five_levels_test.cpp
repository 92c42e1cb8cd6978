// The whole game as a player meets it: the real executable, the real content
// and a fresh preference store, driven by play scripts through the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/level_run.h"
#include "support/scratch_folder.h"

namespace {

using Engine::BinaryRun;
using Engine::FindObject;
using Engine::Quoted;
using Engine::ReadJson;
using Engine::ScratchFolder;
using Engine::TextOf;
using nlohmann::json;

// Runs the game headless inside `folder`, so that the script's dumps land there.
BinaryRun RunGame(const ScratchFolder& folder, const std::string& script, const std::string& ads) {
    return Engine::RunBinary("--headless --max-seconds 120 --locale en_US --ads " + ads + " --content " +
                                 Quoted(RIDDLEBOX_CONTENT_DIR) + " --data-dir ./data --script " + Quoted(script),
                             folder.Path());
}

std::string Hint1(const std::string& id) {
    json questions = ReadJson(std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "Localization/Questions/language_en.json");
    for (const json& q : questions["questions"]) {
        if (q["id"] == id) return q["hint_1"];
    }
    return "<no entry " + id + ">";
}

int SceneCount() {
    return static_cast<int>(ReadJson(std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "scenes/scene_list.json")["scenes"].size());
}

constexpr const char* Menu = "/Canvas/Menu";
constexpr const char* Grid = "/Canvas/Menu/LevelSelectPanel/ScrollView/Viewport/Grid";

TEST(FirstFiveLevels, AFreshInstallPlaysThroughWithAWrongAnswerAHintAndASkip) {
    ScratchFolder folder;
    BinaryRun run = RunGame(folder, Engine::TestScript("flow/first_five_levels.txt").string(), "off");
    ASSERT_EQ(run.code, 0) << run.output;
    const std::string menu = Menu;

    json launch = ReadJson(folder.Path() / "launch.json");
    EXPECT_EQ(launch["scene"]["buildIndex"], 1);
    EXPECT_EQ(TextOf(launch, "/Canvas/LevelElementsPanel/Header/Caption"), "1. COUNT THE MONTHS");
    EXPECT_EQ(TextOf(launch, menu + "/Hud/Counters/HintsCounter/Value"), "10");
    EXPECT_EQ(TextOf(launch, menu + "/Hud/Counters/LivesCounter/Value"), "30");

    // The first wrong move shows the panel and costs no life.
    json wrong = ReadJson(folder.Path() / "wrong.json");
    EXPECT_NE(FindObject(wrong, menu + "/WrongAnswerPanel"), nullptr);
    EXPECT_EQ(FindObject(wrong, menu + "/LevelFinishPanel"), nullptr);
    EXPECT_EQ(TextOf(wrong, menu + "/Hud/Counters/LivesCounter/Value"), "30");

    json hint = ReadJson(folder.Path() / "hint.json");
    EXPECT_EQ(hint["scene"]["buildIndex"], 2);
    EXPECT_EQ(TextOf(hint, menu + "/HintPanel/Body/Text"), Hint1("2"));
    EXPECT_EQ(TextOf(hint, menu + "/HintPanel/Caption/Text"), "Hint");
    EXPECT_EQ(TextOf(hint, menu + "/Hud/Counters/HintsCounter/Value"), "9");

    // On level 5 the grid shows 1, 2 and 4 done, 3 skipped, 5 open and 6 on locked.
    json levels = ReadJson(folder.Path() / "levels.json");
    EXPECT_EQ(levels["scene"]["buildIndex"], 5);
    const std::string grid = Grid;
    struct TileCase {
        const char* tile;
        const char* shown;   // must be active
        const char* hidden;  // must not be
    };
    const TileCase tiles[] = {
        {"/Level01", "/Done/Even", "/Lock"},
        {"/Level02", "/Done/Odd", "/Skipped"},
        {"/Level03", "/Skipped/Even", "/Done"},
        {"/Level04", "/Done/Odd", "/Lock"},
        {"/Level05", "/Numbers/Even", "/Lock"},
        {"/Level05", "/Icons/Sequences", "/Done"},
        {"/Level06", "/Lock/Odd", "/Lock/Even"},
        {"/Level20", "/Lock/Odd", "/Done"},
    };
    for (const TileCase& c : tiles) {
        EXPECT_NE(FindObject(levels, grid + c.tile + c.shown), nullptr) << c.tile << c.shown;
        EXPECT_EQ(FindObject(levels, grid + c.tile + c.hidden), nullptr) << c.tile << c.hidden;
    }
    EXPECT_EQ(TextOf(levels, grid + "/Level03/Numbers/Even"), "3");

    json end = ReadJson(folder.Path() / "end.json");
    EXPECT_EQ(end["scene"]["buildIndex"], 5);
    const bool lastLevel = SceneCount() == 6;
    EXPECT_NE(FindObject(end, menu + (lastLevel ? "/NewLevelsComingSoonPanel" : "/LevelFinishPanel")), nullptr);
    const json& prefs = end["preferences"];
    EXPECT_EQ(prefs.value("LastLevelUnlocked", 0), 5);
    EXPECT_EQ(prefs.value("hintsLeft", 0), 10 - 1 - 2);
    EXPECT_EQ(prefs.value("skippedLevels", std::string()), "AQMAAAA=");  // [3]
    EXPECT_FALSE(prefs.contains("livesLeft")) << "one wrong move must not cost a life";
    EXPECT_FALSE(prefs.contains("firstRateDialogShown"));
}

// Four seconds after launch the intro hands over to level 1, at once without
// an app-open ad and after the ad when one was ready.
TEST(FirstFiveLevels, TheIntroLaunchesIntoLevelOneAfterFourSeconds) {
    struct Case {
        const char* ads;
        int sceneAt4;  // just after the wait
    };
    for (const Case& c : {Case{"off", 1}, Case{"fail", 1}, Case{"test", 0}}) {
        SCOPED_TRACE(c.ads);
        ScratchFolder folder;
        std::ofstream(folder.Path() / "intro.txt")
            << "wait 3.9\ndump-state before.json\nwait 0.3\ndump-state at4.json\nwait 8\ndump-state after.json\nquit\n";
        BinaryRun run = RunGame(folder, (folder.Path() / "intro.txt").string(), c.ads);
        ASSERT_EQ(run.code, 0) << run.output;
        EXPECT_EQ(ReadJson(folder.Path() / "before.json")["scene"]["name"], "Intro");
        EXPECT_EQ(ReadJson(folder.Path() / "at4.json")["scene"]["buildIndex"], c.sceneAt4);
        json after = ReadJson(folder.Path() / "after.json");
        EXPECT_EQ(after["scene"]["buildIndex"], 1);
        EXPECT_EQ(TextOf(after, "/Canvas/LevelElementsPanel/Header/Caption"), "1. COUNT THE MONTHS");
    }
}

// The content check builds the menu prefab alone and every scene that places
// it; nothing of the menu, the intro or these levels may be reported.
TEST(FirstFiveLevels, TheMenuAndTheLevelsPassTheContentCheck) {
    BinaryRun run = Engine::RunBinary("--check-content --content " + Quoted(RIDDLEBOX_CONTENT_DIR));
    std::istringstream lines(run.output);
    std::string line;
    int linesSeen = 0;
    for (; std::getline(lines, line); ++linesSeen) {
        for (const char* mine : {"InLevelMenu", "intro.json", "level_01", "level_02", "level_03", "level_04",
                                 "level_05", "scene_list"}) {
            EXPECT_EQ(line.find(mine), std::string::npos) << line;
        }
    }
    EXPECT_GT(linesSeen, 0);
}

}  // namespace
