// The game executable run as its own process, the way a player starts it, and
// the state dumps its play scripts write. For the end-to-end tests: every run
// blocks until the game has quit, and the dump lookups read what it left.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/scratch_folder.h"

namespace Engine {

struct BinaryRun {
    int code = -1;       // the exit code; -1 when the game did not start or did not exit
    std::string output;  // stdout and stderr together
};

// `args` reach the shell as written (quote paths with Quoted). With a
// `workDir` the game runs there, so that relative dump paths land in it.
BinaryRun RunBinary(const std::string& args, const std::filesystem::path& workDir = {});

std::string Quoted(const std::filesystem::path& path);  // 'path', for the shell

std::filesystem::path TestScript(const std::string& relative);  // tests/scripts/<relative>

// A missing file or one that is not JSON adds a test failure and comes back discarded.
nlohmann::json ReadJson(const std::filesystem::path& file);

// A dump lists only the active objects, so an object found in it is active.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path);
bool Shows(const nlohmann::json& dump, const std::string& path);
std::string TextOf(const nlohmann::json& dump, const std::string& path);  // "<inactive>" or "<no text>" when it has none
bool HasPreference(const nlohmann::json& dump, const std::string& key);
int IntPreference(const nlohmann::json& dump, const std::string& key, int fallback);

// The content to play `level` on: the real folder when its scene list has the
// level at its build index with a level after it (so that a finish opens the
// level-finished panel, not the last-level one); otherwise `scratch`/content,
// which links to the real files and holds a scene list padded that way.
std::filesystem::path LevelContent(int level, const std::filesystem::path& scratch);

// One level played headless and seeded through a play script of
// tests/scripts/levels, in a scratch folder where the script's dumps land.
class LevelRun {
public:
    struct Options {
        int seed = 7;
        int maxSeconds = 60;
        std::string extraArgs = {};  // more options, as written
    };

    // False, with a test failure saying why, unless the game quit cleanly.
    bool Play(int level, const std::string& script, const Options& options);
    bool Play(int level, const std::string& script) { return Play(level, script, Options{}); }

    nlohmann::json Dump(const std::string& name) const { return ReadJson(_folder.Path() / name); }
    const std::string& Output() const { return _run.output; }
    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    ScratchFolder _folder;
    BinaryRun _run;
};

}  // namespace Engine
