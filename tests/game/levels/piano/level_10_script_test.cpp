// Level 10 played end to end by the game binary: headless, seeded, through the
// play scripts' taps on the real pointer path, judged from the state dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/scratch_folder.h"

namespace Resources::Scripts::Levels::Level10 {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int Level = 10;

class Level10Script : public ::testing::Test {
protected:
    // The game's content with a scene list in which build index `Level` is this
    // level and a level follows it (so a finish opens the level-finished panel,
    // not the last-level one). Everything but the list is the real content.
    fs::path Content() {
        const fs::path real = RIDDLEBOX_CONTENT_DIR;
        std::ifstream listFile(real / "scenes" / "scene_list.json");
        Json list = Json::parse(listFile, nullptr, false);
        if (list.is_discarded() || !list.contains("scenes")) {
            ADD_FAILURE() << "cannot read " << (real / "scenes" / "scene_list.json");
            return real;
        }
        Json& scenes = list["scenes"];
        const Json level = {{"name", "Level10"}, {"file", "scenes/level_10.json"}};
        if (scenes.size() > Level + 1 && scenes[Level] == level) return real;
        while (scenes.size() <= Level + 1) scenes.push_back(level);
        scenes[Level] = level;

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

    // Runs a script of tests/scripts/levels in the scratch folder, where its dumps land.
    void Play(const std::string& script) {
        fs::path file = fs::path(RIDDLEBOX_CONTENT_DIR).parent_path() / "tests" / "scripts" / "levels" / script;
        ASSERT_TRUE(fs::exists(file)) << file;
        std::string command = "cd '" + folder.Path().string() + "' && '" + RIDDLEBOX_BINARY +
                              "' --headless --level " + std::to_string(Level) + " --seed 10 --max-seconds 60" +
                              " --content '" + Content().string() + "' --data-dir '" +
                              (folder.Path() / "data").string() + "' --script '" + file.string() + "' > run.log 2>&1";
        int code = std::system(command.c_str());
        std::ifstream log(folder.Path() / "run.log");
        std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        ASSERT_EQ(code, 0) << output;
    }

    Json Dump(const std::string& name) {
        std::ifstream in(folder.Path() / name);
        Json dump = Json::parse(in, nullptr, false);
        EXPECT_FALSE(dump.is_discarded()) << name << " is no state dump";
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

TEST_F(Level10Script, PlayingTheMelodyBackFinishesTheLevel) {
    Play("level_10_solve.txt");
    Json solved = Dump("level_10_solved.json");
    EXPECT_EQ(solved["scene"]["buildIndex"], Level);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(solved, "/Canvas/LevelElementsPanel/Piano/Keys/Blocker"));
}

TEST_F(Level10Script, ThreeWrongMelodiesShowTheWrongAnswerPanelAndCostALife) {
    Play("level_10_fail.txt");
    Json first = Dump("level_10_first_miss.json");
    EXPECT_TRUE(Shows(first, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(first, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_FALSE(first["preferences"].contains("livesLeft")) << "one wrong move costs no life yet";

    Json failed = Dump("level_10_failed.json");
    EXPECT_TRUE(Shows(failed, "/Canvas/Menu/WrongAnswerPanel"));
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    EXPECT_EQ(failed["preferences"].value("livesLeft", -1), 29) << "the third wrong move takes a life";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level10
