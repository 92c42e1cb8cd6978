// The platform-free half of start-up: everything a run needs before the
// window, the sound device and the loop exist, in launch order. The SDL
// runner (sdl_app.cpp) calls these; tools and tests may too.
// The game's component types are registered by the caller before any of
// these (main() does it; the engine layer cannot name the game's types).
// Main thread only.
#pragma once

#include <future>
#include <memory>
#include <ostream>
#include <string>

#include "engine/app/options.h"
#include "engine/assets/assets.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"

namespace Engine {

struct AppSession {
    Options options;
    std::shared_ptr<Assets> assets;
    std::shared_ptr<Preferences> prefs;
    std::unique_ptr<Runtime> runtime;
    std::future<std::shared_ptr<Preferences>> opening;  // the store, until AwaitPreferences takes it
};

// Logs (--log), culture (--locale or the environment), the random seed, the
// headless device screen, the assets, a runtime with them, the engine's
// component types, and the scene list. The preference store opens on a worker
// meanwhile (a fresh one takes milliseconds that SDL's start-up can hide):
// AwaitPreferences before anything reads it. False with a reason when the run
// cannot go on (a log file that cannot be opened, a missing content folder).
bool StartSession(const Options& options, AppSession& session, std::string& error);

// Waits for the store StartSession opens and gives it to the session and its
// runtime; once it has, returns at once.
Preferences* AwaitPreferences(AppSession& session);

// Loads scene 0 as a launch does; with --level N, then scene N at once, so the
// intro's managers exist but its hand-over never runs. With sceneFile (a file
// under the content root) that scene is loaded instead of scene 0, outside the
// scene list. False with a reason on a bad level or an unreadable scene.
// Awaits the preference store first.
bool OpenFirstScene(AppSession& session, const std::string& sceneFile, std::string& error);

class TextMeasure;

// --check-content: loads every listed scene, every prefab under prefabs/ and
// every localization file under Localization/ (as JSON), looks for texts no
// font can draw (glyph_check.h), runs the game's checks (content_check.h) with
// `measure` for the texts, prints one line per fault to `out`, and returns the
// number of faults.
int CheckContent(const Options& options, std::ostream& out, TextMeasure* measure = nullptr);

}  // namespace Engine
