// Levels 6 to 9 played end to end by the game binary: headless, seeded with
// the level number, through the play scripts' taps and typing on the real
// pointer path, judged from the state dumps. The memory scripts know the
// deal that their seed gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/scratch_folder.h"

namespace Resources::Scripts::Levels::Level1 {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int FirstLevel = 6;
constexpr int LastLevel = 9;

std::string Two(int level) { return (level < 10 ? "0" : "") + std::to_string(level); }

class CardAndTextLevelsScript : public ::testing::TestWithParam<int> {
protected:
    // The game's content with a scene list in which build indexes 6 to 9 are
    // these levels and a level follows them (so a finish opens the
    // level-finished panel, not the last-level one). Everything but the list
    // is the real content.
    fs::path Content() {
        const fs::path real = RIDDLEBOX_CONTENT_DIR;
        std::ifstream listFile(real / "scenes" / "scene_list.json");
        Json list = Json::parse(listFile, nullptr, false);
        if (list.is_discarded() || !list.contains("scenes")) {
            ADD_FAILURE() << "cannot read " << (real / "scenes" / "scene_list.json");
            return real;
        }
        Json& scenes = list["scenes"];
        while (scenes.size() <= LastLevel + 1) scenes.push_back({{"name", "Filler"}, {"file", "scenes/level_01.json"}});
        for (int level = FirstLevel; level <= LastLevel; ++level) {
            scenes[level] = {{"name", "Level" + std::to_string(level)}, {"file", "scenes/level_" + Two(level) + ".json"}};
        }
        fs::path content = folder.Path() / "content";
        fs::create_directories(content / "scenes");
        for (const auto& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(real / "scenes")) {
            if (entry.path().filename() != "scene_list.json") fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
        }
        std::ofstream(content / "scenes" / "scene_list.json") << list.dump(1);
        return content;
    }

    // Runs tests/scripts/levels/level_<NN>_<kind>.txt in the scratch folder, where its dumps land.
    void Play(const std::string& kind) {
        const int level = GetParam();
        fs::path file = fs::path(RIDDLEBOX_CONTENT_DIR).parent_path() / "tests" / "scripts" / "levels" /
                        ("level_" + Two(level) + "_" + kind + ".txt");
        ASSERT_TRUE(fs::exists(file)) << file;
        std::string command = "cd '" + folder.Path().string() + "' && '" + RIDDLEBOX_BINARY + "' --headless --level " +
                              std::to_string(level) + " --seed " + std::to_string(level) + " --max-seconds 60" +
                              " --content '" + Content().string() + "' --data-dir '" + (folder.Path() / "data").string() +
                              "' --script '" + file.string() + "' > run.log 2>&1";
        int code = std::system(command.c_str());
        std::ifstream log(folder.Path() / "run.log");
        std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        ASSERT_EQ(code, 0) << output;
    }

    Json Dump(const std::string& what) {
        std::ifstream in(folder.Path() / ("level_" + Two(GetParam()) + "_" + what + ".json"));
        Json dump = Json::parse(in, nullptr, false);
        EXPECT_FALSE(dump.is_discarded()) << what << " is no state dump";
        return dump;
    }
    static bool Shows(const Json& dump, const std::string& path) {
        if (!dump.contains("objects")) return false;
        for (const Json& o : dump["objects"]) {
            if (o.value("path", "") == path) return true;
        }
        return false;
    }

    Engine::ScratchFolder folder;
};

TEST_P(CardAndTextLevelsScript, TheSolvingScriptFinishesTheLevel) {
    Play("solve");
    Json solved = Dump("solved");
    EXPECT_EQ(solved["scene"]["buildIndex"], GetParam());
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(solved["preferences"].contains("livesLeft")) << "solved without losing a life";
}

TEST_P(CardAndTextLevelsScript, TheFailingScriptMakesThreeWrongMovesAndLosesALife) {
    Play("fail");
    Json first = Dump("first_miss");
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(first["preferences"].contains("livesLeft")) << "one wrong move costs no life yet";
    // The memory match counts a mix-up quietly; the other levels show the wrong answer.
    EXPECT_EQ(Shows(first, "/Canvas/Menu/WrongAnswerPanel"), GetParam() != 6);

    Json failed = Dump("failed");
    EXPECT_EQ(failed["scene"]["buildIndex"], GetParam());
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(failed["preferences"].value("livesLeft", -1), 29) << "the third wrong move takes a life";
}

INSTANTIATE_TEST_SUITE_P(Levels, CardAndTextLevelsScript, ::testing::Range(FirstLevel, LastLevel + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

}  // namespace
}  // namespace Resources::Scripts::Levels::Level1
