// Plays a level end to end with the game binary: headless, seeded, through a
// play script of tests/scripts/levels on the real pointer path, and reads
// the state dumps it writes. The content is the real one, except that the
// scene list puts the level at its build index with a level after it, so a
// finish opens the level-finished panel rather than the last-level one.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/scratch_folder.h"

namespace Resources::Scripts::Levels {

class LevelScriptTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    // Runs `script` for level `level`; the dumps land in the scratch folder.
    void Play(int level, const std::string& script) {
        namespace fs = std::filesystem;
        fs::path file = fs::path(RIDDLEBOX_CONTENT_DIR).parent_path() / "tests" / "scripts" / "levels" / script;
        ASSERT_TRUE(fs::exists(file)) << file;
        std::string command = "cd '" + folder.Path().string() + "' && '" + RIDDLEBOX_BINARY +
                              "' --headless --level " + std::to_string(level) + " --seed 7 --max-seconds 120" +
                              " --content '" + Content(level).string() + "' --data-dir '" +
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

    // The object at `path` is active in the dump.
    static bool Shows(const Json& dump, const std::string& path) { return Find(dump, path) != nullptr; }
    static const Json* Find(const Json& dump, const std::string& path) {
        if (!dump.contains("objects")) return nullptr;
        for (const Json& o : dump["objects"]) {
            if (o.value("path", "") == path) return &o;
        }
        return nullptr;
    }
    static int LivesLeft(const Json& dump) {
        return dump.contains("preferences") ? dump["preferences"].value("livesLeft", -1) : -1;
    }

    Engine::ScratchFolder folder;

private:
    std::filesystem::path Content(int level) {
        namespace fs = std::filesystem;
        const fs::path real = RIDDLEBOX_CONTENT_DIR;
        std::ifstream listFile(real / "scenes" / "scene_list.json");
        Json list = Json::parse(listFile, nullptr, false);
        if (list.is_discarded() || !list.contains("scenes")) {
            ADD_FAILURE() << "cannot read " << (real / "scenes" / "scene_list.json");
            return real;
        }
        std::string number = (level < 10 ? "0" : "") + std::to_string(level);
        const Json entry = {{"name", "Level" + std::to_string(level)}, {"file", "scenes/level_" + number + ".json"}};
        Json& scenes = list["scenes"];
        auto index = static_cast<std::size_t>(level);
        if (scenes.size() > index + 1 && scenes[index] == entry) return real;
        while (scenes.size() <= index + 1) scenes.push_back(entry);
        scenes[index] = entry;

        fs::path content = folder.Path() / "content";
        fs::create_directories(content / "scenes");
        for (const auto& e : fs::directory_iterator(real)) {
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), content / e.path().filename());
        }
        for (const auto& e : fs::directory_iterator(real / "scenes")) {
            if (e.path().filename() != "scene_list.json") fs::create_symlink(e.path(), content / "scenes" / e.path().filename());
        }
        std::ofstream(content / "scenes" / "scene_list.json") << list.dump(1);
        return content;
    }
};

}  // namespace Resources::Scripts::Levels
