/*
 * Parses the script text, then steps the harness with a runner added as a temporary system until
 * it finishes or game time runs out.
 */
#include "support/script_play.h"

#include <gtest/gtest.h>

#include "engine/app/play_script.h"
#include "engine/app/script_runner.h"
#include "engine/ui/pointer_input.h"

namespace Engine {

bool PlayScriptText(Harness& harness, std::string_view text, double maxSeconds) {
    PlayScript script;
    std::string error;
    if (!ParsePlayScript(text, "test.txt", script, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    Runtime& runtime = harness.GetRuntime();
    ScriptRunner runner(runtime, PointerInput::Install(runtime), nullptr, std::move(script));
    runtime.AddSystem(&runner, SystemOrder::Script);
    // Counted from the current clock: a harness already at 5 seconds with maxSeconds 60 stops at
    // 65.
    const double end = runtime.Clock().unscaledTime + maxSeconds;
    while (!runner.Finished() && runtime.Clock().unscaledTime < end) harness.Step();
    // The runner is a local, so the runtime must let go of it before this function returns.
    runtime.RemoveSystem(&runner);
    if (runner.Failed()) ADD_FAILURE() << runner.Error();
    if (!runner.Finished()) ADD_FAILURE() << "the script did not finish in " << maxSeconds << " seconds";
    return runner.Finished() && !runner.Failed();
}

}  // namespace Engine
