// The soak (riddlebox --headless --soak S) through the real executable: every
// level played with seeded random input, checked after every action. A minute a
// level here; CI and a nightly run go longer (.ci/run).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/preferences.h"
#include "support/level_run.h"
#include "support/scratch_folder.h"

namespace {

using Engine::BinaryRun;
using Engine::ScratchFolder;

int LevelCount() {
    nlohmann::json list = Engine::ReadJson(std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "scenes/scene_list.json");
    return static_cast<int>(list["scenes"].size()) - 1;
}

TEST(Soak, EveryLevelTakesAMinuteOfRandomPlay) {
    ScratchFolder folder;
    BinaryRun run = Engine::RunBinary("--headless --soak 60 --seed 11 --data-dir ./data", folder.Path());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("soak: " + std::to_string(LevelCount()) + " level(s), "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(", seed 11, 0 finding(s)\n"), std::string::npos) << run.output;
}

// The checks can fail: a store from outside the game's rules shows in both.
TEST(Soak, ReportsANegativeStockAndAnErrorLine) {
    ScratchFolder folder;
    {
        auto store = Engine::Preferences::Open(folder.Path() / "data" / Engine::Preferences::FileName);
        store->SetInt("livesLeft", -1);
        store->SetInt("LastLevelUnlocked", 99999);
    }
    BinaryRun run = Engine::RunBinary("--headless --soak 5 --level 2 --seed 3 --data-dir ./data", folder.Path());
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("seed 3: the preference \"livesLeft\" is -1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("seed 3: error logged: GameManager: the preference \"LastLevelUnlocked\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("soak: 1 level(s), "), std::string::npos) << run.output;
}

}  // namespace
