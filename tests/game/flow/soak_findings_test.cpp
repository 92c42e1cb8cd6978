// What the soak (riddlebox --soak) found, each replayed as a play script of
// tests/scripts/soak through the real executable: the game must take it
// without a line in the error log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/preferences.h"
#include "support/level_run.h"
#include "support/scratch_folder.h"

namespace {

using Engine::BinaryRun;
using Engine::Quoted;
using Engine::ScratchFolder;
using nlohmann::json;

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[error] ")) lines.push_back(line);
    }
    return lines;
}

// Plays tests/scripts/soak/<script> on `level`, on a store holding `values`.
BinaryRun Replay(const ScratchFolder& folder, int level, const std::string& script,
                 const std::vector<std::pair<std::string, int>>& values) {
    {
        auto store = Engine::Preferences::Open(folder.Path() / "data" / Engine::Preferences::FileName);
        for (const auto& [key, value] : values) store->SetInt(key, value);
    }
    return Engine::RunBinary("--headless --seed 1 --max-seconds 120 --ads test --level " + std::to_string(level) +
                                 " --content " + Quoted(Engine::LevelContent(level, folder.Path())) +
                                 " --data-dir ./data --script " + Quoted(Engine::TestScript("soak/" + script)),
                             folder.Path());
}

TEST(SoakFindings, AVideoWatchedFromAClosingDialogRewardsWithoutClosingItTwice) {
    ScratchFolder folder;
    BinaryRun run = Replay(folder, 3, "watch_video_on_a_closing_dialog.txt", {{"hintsLeft", 0}});
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(ErrorLines(run.output), std::vector<std::string>{}) << run.output;
    json after = Engine::ReadJson(folder.Path() / "after.json");
    EXPECT_EQ(Engine::TextOf(after, "/Canvas/Menu/Hud/Counters/HintsCounter/Value"), "1");
    EXPECT_EQ(Engine::IntPreference(after, "hintsLeft", -1), 1);
    EXPECT_FALSE(Engine::Shows(after, "/Canvas/Menu/NoMoreHintsPanel"));
}

}  // namespace
