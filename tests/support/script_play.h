// Plays play-script text inside a harness's runtime, through the real script
// runner and the real pointer input, frame by frame: the gestures a level's
// scripts make, on a small scene a test wrote.
#pragma once

#include <string>
#include <string_view>

#include "support/harness.h"

namespace Engine {

// Steps frames until the script has run (at most maxSeconds of game time).
// False, with a test failure naming the problem, when it does not parse,
// stops on a bad command or does not finish in time.
bool PlayScriptText(Harness& harness, std::string_view text, double maxSeconds = 60);

}  // namespace Engine
