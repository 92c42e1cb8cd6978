// A store written by an older or another build, opened by the real executable: a
// resume level outside the levels that exist and a negative stock must not strand
// the player. Each case is one error line and nothing else changes.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/prefs/preferences.h"
#include "support/level_run.h"
#include "support/scratch_folder.h"

namespace {

using Engine::BinaryRun;
using Engine::Quoted;
using Engine::ReadJson;
using Engine::ScratchFolder;
using Engine::TextOf;
using nlohmann::json;

constexpr const char* Lives = "/Canvas/Menu/Hud/Counters/LivesCounter/Value";

int LevelCount() {
    json list = ReadJson(std::filesystem::path(RIDDLEBOX_CONTENT_DIR) / "scenes/scene_list.json");
    return static_cast<int>(list["scenes"].size()) - 1;
}

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[error] ")) lines.push_back(line);
    }
    return lines;
}

// Launches the game on a store holding `values`, waits past the intro's hand-over
// and dumps the state.
struct Launch {
    BinaryRun run;
    json dump;
};
Launch LaunchOn(const ScratchFolder& folder, const std::vector<std::pair<std::string, int>>& values) {
    {
        auto store = Engine::Preferences::Open(folder.Path() / "data" / Engine::Preferences::FileName);
        for (const auto& [key, value] : values) store->SetInt(key, value);
    }
    std::ofstream(folder.Path() / "s.txt") << "wait 6\ndump-state state.json\nquit\n";
    Launch launch;
    launch.run = Engine::RunBinary("--headless --max-seconds 30 --ads off --locale en_US --data-dir ./data --script s.txt",
                                   folder.Path());
    launch.dump = ReadJson(folder.Path() / "state.json");
    return launch;
}

TEST(StoredValues, AResumeLevelOutsideTheLevelsIsClampedIntoThem) {
    const int last = LevelCount();
    ASSERT_GE(last, 2);
    struct Case {
        int stored;
        int opened;
    };
    const Case cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {last + 1, last}, {INT_MAX, last}, {2, 2}, {last, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        ScratchFolder folder;
        Launch launch = LaunchOn(folder, {{"LastLevelUnlocked", c.stored}, {"hintsLeft", 4}});
        ASSERT_EQ(launch.run.code, 0) << launch.run.output;
        EXPECT_EQ(launch.dump["scene"]["buildIndex"], c.opened) << launch.run.output;
        const bool clamped = c.opened != c.stored;
        std::vector<std::string> errors = ErrorLines(launch.run.output);
        ASSERT_EQ(errors.size(), clamped ? 1u : 0u) << launch.run.output;
        if (clamped) {
            EXPECT_NE(errors[0].find("\"LastLevelUnlocked\""), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("resuming at level " + std::to_string(c.opened)), std::string::npos) << errors[0];
        }
        // The stored value is not rewritten, and the rest of the progress is as it was.
        const json& prefs = launch.dump["preferences"];
        EXPECT_EQ(prefs.value("LastLevelUnlocked", 0), c.stored);
        EXPECT_EQ(prefs.value("hintsLeft", 0), 4);
        EXPECT_EQ(TextOf(launch.dump, "/Canvas/Menu/Hud/Counters/HintsCounter/Value"), "4");
    }
}

TEST(StoredValues, ANegativeStockIsShownAndSpentAsZero) {
    ScratchFolder folder;
    Launch launch = LaunchOn(folder, {{"LastLevelUnlocked", 3}, {"livesLeft", -4}, {"hintsLeft", -2}});
    ASSERT_EQ(launch.run.code, 0) << launch.run.output;
    ASSERT_EQ(launch.dump["scene"]["buildIndex"], 3);
    EXPECT_EQ(TextOf(launch.dump, Lives), "0");
    EXPECT_EQ(TextOf(launch.dump, "/Canvas/Menu/Hud/Counters/HintsCounter/Value"), "0");
    // No lives left: the level opens on the no-more-lives dialog, as at 0.
    EXPECT_NE(Engine::FindObject(launch.dump, "/Canvas/Menu/NoMoreLivesPanel"), nullptr);
    std::vector<std::string> errors = ErrorLines(launch.run.output);
    ASSERT_EQ(errors.size(), 2u) << launch.run.output;
    EXPECT_NE(errors[0].find("\"hintsLeft\" in "), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"livesLeft\" in "), std::string::npos) << errors[1];
    EXPECT_EQ(launch.dump["preferences"].value("livesLeft", 0), -4);
}

}  // namespace
