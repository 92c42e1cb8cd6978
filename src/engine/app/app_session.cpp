/*
 * Prepares a run up to its first scene, and separately checks a whole content folder for faults.
 * StartSession fills the session and sets the preference store opening in the background;
 * OpenFirstScene collects that store through AwaitPreferences before it loads anything.
 * CheckContent uses no session: it builds its own runtimes over a temporary store, and sends what
 * the loaders, the log and the later checks report through one function that drops repeats.
 */
#include "engine/app/app_session.h"

#include <fstream>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "engine/scene/content_check.h"
#include "engine/assets/json_read.h"
#include "engine/core/culture.h"
#include "engine/core/device.h"
#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/app/glyph_check.h"
#include "engine/app/register_engine.h"
#include "engine/scene/launch_settings.h"
#include "engine/scene/scene_loader.h"

namespace Engine {
namespace {

// Returns the bytes unchanged. An empty file gives an empty string, while nullopt means it could
// not be opened, so callers can tell the two apart.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Files with the extension under a folder, sorted, as paths relative to root.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root, const std::filesystem::path& folder,
                                              const std::string& extension) {
    std::vector<std::filesystem::path> files;
    // The error_code overloads report trouble through ec instead of throwing. A missing folder
    // gives an empty list, and an error during the walk ends it with the files found so far.
    std::error_code ec;
    if (!std::filesystem::is_directory(root / folder, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension) {
            files.push_back(std::filesystem::relative(it->path(), root, ec));
        }
    }
    // Directory order is unspecified, so sorting keeps the fault lines in the same order from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool StartSession(const Options& options, AppSession& session, std::string& error) {
    session.options = options;
    // The log file comes first so that messages from the later steps can reach it.
    if (!options.logFile.empty() && !Log::SetFile(options.logFile)) {
        error = "cannot open the log file " + options.logFile;
        return false;
    }
    if (!options.frameLog.empty() && !FrameTrace::Open(options.frameLog, error)) return false;
    FrameTrace::Startup("launch");
    if (options.locale.empty()) {
        Culture::InitFromEnvironment();
    } else {
        Culture::SetCurrent(options.locale);
    }
    if (options.seed) Random::Seed(*options.seed);
    if (options.screenHeight > 0 || options.dpi > 0) {
        // An option that was not given keeps the device's present value, so setting only the dpi
        // leaves the screen height alone.
        Device::SetScreen(options.screenHeight > 0 ? options.screenHeight : Device::ScreenHeight(),
                          options.dpi > 0 ? options.dpi : Device::Dpi());
    }
    std::error_code ec;
    if (options.contentDir.empty() || !std::filesystem::is_directory(options.contentDir, ec)) {
        error = "no content folder at '" + options.contentDir + "' (see --content)";
        return false;
    }
    std::filesystem::path dataDir = options.dataDir.empty() ? Preferences::DefaultFolder() : std::filesystem::path(options.dataDir);
    // Nothing reads the store before the window opens; a threadless browser
    // build opens it when it is first awaited.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::launch opening = std::launch::deferred;
#else
    constexpr std::launch opening = std::launch::async;
#endif
    // The job owns a copy of the path and touches nothing in the session, so start-up can go on
    // filling the session meanwhile. With the deferred policy the store is opened inside the get
    // call in AwaitPreferences.
    session.opening = std::async(opening, [file = dataDir / Preferences::FileName] {
        return std::shared_ptr<Preferences>(Preferences::Open(file));
    });
    session.assets = std::make_shared<Assets>(options.contentDir);
    session.runtime = std::make_unique<Runtime>();
    session.runtime->SetAssets(session.assets);
    if (!options.language.empty()) {
        session.runtime->SetService(std::make_shared<LaunchSettings>(LaunchSettings{options.language}));
    }
    RegisterEngineComponents();
    std::vector<std::string> faults;
    session.runtime->Scenes().LoadSceneList(*session.assets, &faults);
    // Faults in the scene list are logged but do not end start-up; OpenFirstScene refuses to go on
    // if the list turns out empty.
    for (const std::string& f : faults) Log::Error(f);
    FrameTrace::Startup("scene list");
    return true;
}

Preferences* AwaitPreferences(AppSession& session) {
    // Calling get leaves the future invalid, so this branch runs once per opening and later calls
    // just return the stored pointer.
    if (session.opening.valid()) {
        session.prefs = session.opening.get();
        if (session.runtime) session.runtime->SetPreferences(session.prefs);
        FrameTrace::Startup("preferences");
    }
    return session.prefs.get();
}

bool OpenFirstScene(AppSession& session, const std::string& sceneFile, std::string& error) {
    // Scenes may read preferences as they are created, so the store has to be in the runtime
    // before any of the loads below.
    AwaitPreferences(session);
    SceneManager& scenes = session.runtime->Scenes();
    if (!sceneFile.empty()) {
        auto text = ReadFile(session.assets->Root() / sceneFile);
        if (!text) {
            error = "cannot read the scene file " + sceneFile;
            return false;
        }
        std::string name = std::filesystem::path(sceneFile).stem().string();
        // The scene count is one past the last listed index, so with scenes 0 to 4 this one gets
        // index 5 and cannot be mistaken for a listed scene.
        scenes.LoadSceneFromText(*text, sceneFile, name, scenes.SceneCount());
        return true;
    }
    if (scenes.SceneCount() == 0) {
        error = "the scene list is empty (content/scenes/scene_list.json)";
        return false;
    }
    if (session.options.level) {
        int level = *session.options.level;
        // Scene 0 is not a level. With five scenes in the list, levels 1 to 4 are accepted and 0
        // or 5 is refused.
        if (level < 1 || level >= scenes.SceneCount()) {
            error = "--level " + std::to_string(level) + ": the levels are 1 to " + std::to_string(scenes.SceneCount() - 1);
            return false;
        }
    }
    scenes.LoadScene(0);
    // Success is judged by the scene that is now active, since the result of the load is not
    // looked at here.
    if (scenes.ActiveSceneBuildIndex() != 0) {
        error = "cannot load scene 0 (" + scenes.SceneList()[0].file + ")";
        return false;
    }
    if (session.options.level) scenes.LoadScene(*session.options.level);
    return true;
}

int CheckContent(const Options& options, std::ostream& out, TextMeasure* measure) {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    auto fault = [&](const std::string& line) {
        // The same fault can arrive both from a load report and from the captured log. The set
        // lets only the first through, and the vector keeps the order of discovery.
        if (seen.insert(line).second) faults.push_back(line);
    };
    LogCapture capture;  // components that complain while their scene is built are faults too
    std::filesystem::path root = options.contentDir;
    std::error_code ec;
    if (root.empty() || !std::filesystem::is_directory(root, ec)) {
        out << "no content folder at '" << root.string() << "'\n";
        return 1;
    }
    // A scratch store, so that what scenes write on creation never reaches the player's.
    std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ec) / ("riddlebox-check-" + std::to_string(std::random_device{}()));
    {
        // This block closes before the scratch folder is removed, so the runtimes and the
        // references to the store held here are gone by then.
        auto assets = std::make_shared<Assets>(root);
        std::shared_ptr<Preferences> prefs = Preferences::Open(scratch / Preferences::FileName);
        auto runtime = std::make_unique<Runtime>();
        runtime->SetAssets(assets);
        runtime->SetPreferences(prefs);
        RegisterEngineComponents();
        std::vector<std::string> listFaults;
        // A list that fails to load without naming a reason still gets a fault line, so the
        // failure cannot pass unnoticed.
        if (!runtime->Scenes().LoadSceneList(*assets, &listFaults) && listFaults.empty()) {
            listFaults.push_back("scenes/scene_list.json: cannot be read");
        }
        for (const auto& f : listFaults) fault(f);
        // Held by value because the runtime is destroyed before the content checks use the list.
        std::vector<SceneInfo> list = runtime->Scenes().SceneList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto text = ReadFile(root / list[i].file);
            if (!text) {
                fault(list[i].file + ": cannot be read (scene \"" + list[i].name + "\" of the scene list)");
                continue;
            }
            LoadReport report;
            // Each scene is loaded under its own place in the list as build index, as it would
            // have in a real run.
            runtime->Scenes().LoadSceneFromText(*text, list[i].file, list[i].name, static_cast<int>(i), &report);
            for (const auto& f : report.faults) fault(f);
        }
        runtime.reset();
        for (const auto& file : FilesUnder(root, "prefabs", ".json")) {
            auto text = ReadFile(root / file);
            LoadReport report;
            if (!text) {
                fault(file.string() + ": cannot be read");
                continue;
            }
            // A new runtime for each prefab keeps objects and services left by one from affecting
            // the check of the next. The assets and the scratch store are shared.
            Runtime scratchRuntime;
            scratchRuntime.SetAssets(assets);
            scratchRuntime.SetPreferences(prefs);
            SceneBuilder::CheckPrefabText(*text, file.string(), scratchRuntime.Scenes(), assets.get(), report);
            for (const auto& f : report.faults) fault(f);
        }
        for (const auto& file : FilesUnder(root, "Localization", ".json")) {
            auto text = ReadFile(root / file);
            if (!text) {
                fault(file.string() + ": cannot be read");
                continue;
            }
            nlohmann::json parsed;
            std::string error;
            // Only the JSON syntax is checked at this point; the parsed value is dropped.
            if (!JsonRead::Parse(*text, parsed, &error)) fault(file.string() + ": " + error);
        }
        ContentCheckInput input{root, assets, list, measure, scratch / "checks", fault};
        std::filesystem::create_directories(input.scratch, ec);
        RunContentChecks(input);
    }
    // Read after the block so that errors logged while the runtimes were torn down, or by the
    // content checks, are counted too.
    for (const auto& line : capture.ErrorLines()) fault(line);
    CheckGlyphs(root, FontSet::Standard(root), fault);
    std::filesystem::remove_all(scratch, ec);
    for (const auto& f : faults) out << f << '\n';
    out << (faults.empty() ? "content is fine" : std::to_string(faults.size()) + " fault(s)") << '\n';
    return static_cast<int>(faults.size());
}

}  // namespace Engine
