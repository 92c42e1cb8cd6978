// Starting the game executable, reading its dumps, and the padded content
// folder for a level the real scene list ends with.
#include "support/level_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>
#include <sys/wait.h>

namespace Engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the game through the shell and waits for it to end. The caller quotes its own arguments,
// since args goes into the command as it is.
BinaryRun RunBinary(const std::string& args, const fs::path& workDir) {
    std::string command = Quoted(RIDDLEBOX_BINARY) + " " + args + " 2>&1";
    // With && a folder that cannot be entered stops the command, so the game does not run in the
    // wrong place.
    if (!workDir.empty()) command = "cd " + Quoted(workDir) + " && " + command;
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // WEXITSTATUS has a meaning only after a normal exit; any other end becomes -1, which no exit
    // status (0 to 255) can equal.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path TestScript(const std::string& relative) {
    // The content folder sits at the top of the source tree, next to tests/.
    return fs::path(RIDDLEBOX_CONTENT_DIR).parent_path() / "tests" / "scripts" / relative;
}

// A discarded value is still returned after the failure is noted; the lookups below treat it as an
// empty dump, since it is not an object.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    Json j = Json::parse(in, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << file << " is missing or not JSON";
    return j;
}

// The result points into dump, so it is valid only as long as dump lives and is not changed.
const Json* FindObject(const Json& dump, const std::string& path) {
    if (!dump.is_object() || !dump.contains("objects")) return nullptr;
    for (const Json& o : dump["objects"]) {
        if (o.value("path", std::string()) == path) return &o;
    }
    return nullptr;
}

bool Shows(const Json& dump, const std::string& path) { return FindObject(dump, path) != nullptr; }

// The two markers keep apart an object that is listed without a text and one the dump does not
// list.
std::string TextOf(const Json& dump, const std::string& path) {
    const Json* o = FindObject(dump, path);
    return o != nullptr ? o->value("text", std::string("<no text>")) : std::string("<inactive>");
}

bool HasPreference(const Json& dump, const std::string& key) {
    return dump.is_object() && dump.contains("preferences") && dump["preferences"].contains(key);
}

int IntPreference(const Json& dump, const std::string& key, int fallback) {
    return HasPreference(dump, key) ? dump["preferences"].value(key, fallback) : fallback;
}

// Level 12 in a list of 10 entries: four are added (10 to 13), then entry 12 is replaced by the
// level, which leaves one scene after it. If the list already has the level's file at that index
// with a scene behind it, nothing is built and the real folder is returned.
fs::path LevelContent(int level, const fs::path& scratch) {
    const fs::path real = RIDDLEBOX_CONTENT_DIR;
    std::ifstream listFile(real / "scenes" / "scene_list.json");
    Json list = Json::parse(listFile, nullptr, false);
    if (list.is_discarded() || !list.contains("scenes")) {
        ADD_FAILURE() << "cannot read " << (real / "scenes" / "scene_list.json");
        return real;
    }
    std::string number = (level < 10 ? "0" : "") + std::to_string(level);
    const Json entry = {{"name", "Level" + std::to_string(level)},
                        {"file", "scenes/level_" + number + ".json"},
                        {"questionType", "Logic"}};
    Json& scenes = list["scenes"];
    auto index = static_cast<std::size_t>(level);
    if (scenes.size() > index + 1 && scenes[index].value("file", "") == entry["file"]) return real;
    // Each padding entry has a file of its own (a link to the level), so no file is listed twice.
    std::vector<std::string> padding;
    while (scenes.size() <= index + 1) {
        padding.push_back("scenes/padding_" + std::to_string(scenes.size()) + ".json");
        scenes.push_back({{"name", "Padding" + std::to_string(scenes.size())}, {"file", padding.back()}, {"questionType", "Logic"}});
    }
    scenes[index] = entry;

    fs::path content = scratch / "content";
    std::error_code ignored;
    // Links left by an earlier call would make the creation below throw. Removal takes the links
    // themselves, not the real files behind them.
    fs::remove_all(content, ignored);
    fs::create_directories(content / "scenes");
    for (const auto& e : fs::directory_iterator(real)) {
        if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), content / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(real / "scenes")) {
        // The list is left out because the write below would go through a link and overwrite the
        // real one.
        if (e.path().filename() != "scene_list.json") fs::create_symlink(e.path(), content / "scenes" / e.path().filename());
    }
    for (const std::string& file : padding) fs::create_symlink(real / entry["file"].get<std::string>(), content / file);
    // The temporary stream closes at the end of this statement, so the list is written out before
    // the caller gets the folder.
    std::ofstream(content / "scenes" / "scene_list.json") << list.dump(1);
    return content;
}

// A padded content folder is rebuilt on each call, but nothing here clears the data folder, so a
// second Play on the same object starts on whatever the first one left there.
bool LevelRun::Play(int level, const std::string& script, const Options& options) {
    fs::path file = TestScript("levels/" + script);
    if (!fs::exists(file)) {
        ADD_FAILURE() << "no play script " << file;
        return false;
    }
    const fs::path& folder = _folder.Path();
    std::string args = "--headless --level " + std::to_string(level) + " --seed " + std::to_string(options.seed) +
                       " --max-seconds " + std::to_string(options.maxSeconds) + " --content " +
                       Quoted(LevelContent(level, folder)) + " --data-dir " + Quoted(folder / "data") +
                       " --script " + Quoted(file);
    if (!options.extraArgs.empty()) args += " " + options.extraArgs;
    _run = RunBinary(args, folder);
    if (_run.code != 0) {
        ADD_FAILURE() << script << " on level " << level << " exited with " << _run.code << "\n" << _run.output;
        return false;
    }
    return true;
}

}  // namespace Engine
