// The application runner: start-up in launch order, the window (or the
// headless offscreen screen), the sound device, the systems of the runtime
// (play script, pointer input, audio, ads, drawing), the first scene, and the
// frame loop until the game quits. Returns the process exit code:
//   0  the game quit (or --max-seconds passed), the script (if any) ran through
//   1  start-up failed, the play script stopped on an error, or --soak found a fault
//   2  a bad --level or a play script that does not parse
// --check-content exits with 1 when it found a fault.
//
// The game's component types must be registered before the call (main() does);
// the engine's are registered here. Main thread; one run at a time.
#pragma once

#include <string>

#include "engine/app/options.h"

namespace Engine {

int RunApp(const Options& options);
// As RunApp, but opens the scene file `sceneFile` (relative to the content
// root, outside the scene list) instead of scene 0: for demos and tests.
int RunAppWithScene(const Options& options, const std::string& sceneFile);

}  // namespace Engine
