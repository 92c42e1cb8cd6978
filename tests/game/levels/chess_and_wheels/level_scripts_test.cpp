// Levels 11 and 12 played end to end by the game binary: the play scripts of
// tests/scripts/levels solve and fail each level through the pointer path,
// with a fixed seed, and the state dump shows the menu's answer.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <sys/wait.h>

#include "support/scratch_folder.h"

namespace Resources::Scripts::Levels::Level85 {
namespace {

namespace fs = std::filesystem;

constexpr int LastLevel = 13;  // one past the levels played, so solving shows the level-finished panel

// A content folder that links to the real one, with a scene list reaching past
// these levels (levels not built yet are stood in for by level 1).
fs::path MakeContent(const fs::path& root) {
    const fs::path real = RIDDLEBOX_CONTENT_DIR;
    fs::path content = root / "content";
    fs::create_directories(content / "scenes");
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    }
    nlohmann::json list{{"scenes", {{{"name", "Intro"}, {"file", "scenes/intro.json"}}}}};
    for (int n = 1; n <= LastLevel; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "scenes/level_%02d.json", n);
        std::string used = fs::exists(real / file) ? file : "scenes/level_01.json";
        fs::create_symlink(real / used, content / file);
        list["scenes"].push_back({{"name", "Level" + std::to_string(n)}, {"file", file}});
    }
    fs::create_symlink(real / "scenes" / "intro.json", content / "scenes" / "intro.json");
    std::ofstream(content / "scenes" / "scene_list.json") << list.dump();
    return content;
}

struct PlayResult {
    int code = -1;
    std::string output;
    nlohmann::json state;
};

PlayResult Play(int level, const std::string& script) {
    Engine::ScratchFolder folder;
    fs::path content = MakeContent(folder.Path());
    fs::path scriptFile = fs::path(RIDDLEBOX_CONTENT_DIR).parent_path() / "tests" / "scripts" / "levels" / script;
    std::string command = "cd '" + folder.Path().string() + "' && '" + RIDDLEBOX_BINARY + "' --headless --ads off" +
                          " --max-seconds 60 --seed 7 --level " + std::to_string(level) + " --content '" +
                          content.string() + "' --data-dir data --script '" + scriptFile.string() + "' 2>&1";
    PlayResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(folder.Path() / "state.json");
    r.state = nlohmann::json::parse(in, nullptr, false);
    return r;
}

std::set<std::string> ActivePaths(const nlohmann::json& state) {
    std::set<std::string> paths;
    for (const auto& o : state["objects"]) paths.insert(o["path"].get<std::string>());
    return paths;
}

struct ScriptCase {
    int level;
    const char* script;
    bool solves;
    const char* shownPicture;  // level 11: the picked figure's picture left in sight
};

class LevelScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LevelScript, EndsOnTheMenusAnswer) {
    const ScriptCase& c = GetParam();
    PlayResult r = Play(c.level, c.script);
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_FALSE(r.state.is_discarded()) << "expected a state dump, got none\n" << r.output;
    EXPECT_EQ(r.state["scene"]["buildIndex"], c.level);
    std::set<std::string> active = ActivePaths(r.state);
    EXPECT_EQ(active.count("/Canvas/Menu/LevelFinishPanel"), c.solves ? 1u : 0u);
    EXPECT_EQ(active.count("/Canvas/Menu/WrongAnswerPanel"), c.solves ? 0u : 1u);
    if (*c.shownPicture) {
        EXPECT_EQ(active.count(std::string("/Canvas/LevelElementsPanel/Chess/PickCard/Pictures/") + c.shownPicture), 1u);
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
