// Command-line options of the riddlebox executable. Parse() never exits:
// it returns the options or an error message; main() decides what to print.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct TestAdSettings;

struct Options {
    bool help = false;
    bool headless = false;
    bool checkContent = false;
    float dt = 1.0f / 60.0f;      // headless virtual frame time
    double maxSeconds = 0;        // stop after this much unscaled game time (0: no limit)
    std::string dataDir;          // preference store folder (default: the XDG data folder)
    std::string logFile;
    std::string frameLog;         // each frame's timing (engine/core/frame_trace.h)
    std::optional<std::uint64_t> seed;
    std::string locale;           // device culture; default from the environment
    std::string language;         // texts of this language for this run only (stored nowhere)
    std::string script;           // play script to run
    double soakSeconds = 0;       // headless: play every level with random input this long (0: no soak)
    std::optional<int> level;     // open this level directly
    std::string ads = "test";     // test | fail | off
    float adsDelay = 1.0f;        // seconds until a test ad loads
    float adsFillRate = 1.0f;     // chance that a test ad load fills
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowSizeGiven = false;  // --window was given: it wins over the remembered size
    int scale = 0;                // the display scale the window follows (0: the display's own)
    int screenHeight = 0;         // headless device screen height in pixels (0: from the window)
    float dpi = 0;                // headless device dpi (0: default)
    std::string contentDir;       // default: the content folder the build was made from
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was fine
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();

// The test ad network's settings that the command line chose.
TestAdSettings TestAdSettingsFrom(const Options& options);

}  // namespace Engine
