// The frame loop in a browser: one frame per animation-frame callback (the
// page cannot block in a loop of its own, and without ASYNCIFY nothing can
// yield inside one). After each frame the page's script is told, so it can
// keep the saved progress in step with the file system and count frames;
// the page reads the game's state through rb_state_dump.
#include <emscripten.h>

#include <string>

#include "engine/app/main_loop.h"
#include "engine/app/state_dump.h"

namespace Engine {
namespace {

struct WebLoop {
    Runtime* runtime = nullptr;
    std::function<bool()> frame;
    std::string dump;
};

WebLoop& Loop() {
    static WebLoop loop;
    return loop;
}

void OneFrame() {
    WebLoop& loop = Loop();
    if (!loop.frame()) {
        emscripten_cancel_main_loop();
        loop.frame = nullptr;
        loop.runtime = nullptr;
        EM_ASM({ if (Module.rbGameOver) Module.rbGameOver(); });
        return;
    }
    EM_ASM({ if (Module.rbAfterFrame) Module.rbAfterFrame(); });
}

}  // namespace

void RunMainLoop(Runtime& runtime, std::function<bool()> frame) {
    Loop().runtime = &runtime;
    Loop().frame = std::move(frame);
    // 0: the browser's own frame rate; true: the caller's stack stays as it is.
    emscripten_set_main_loop(OneFrame, 0, true);
}

}  // namespace Engine

// The game's state dump as JSON, for the page and its tests; "{}" before the
// loop runs. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_state_dump() {
    Engine::WebLoop& loop = Engine::Loop();
    loop.dump = loop.runtime ? Engine::StateDump(*loop.runtime).dump() : "{}";
    return loop.dump.c_str();
}
