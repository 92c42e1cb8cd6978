// The frame loop in a browser: one frame per animation-frame callback (the
// page cannot block in a loop of its own, and without ASYNCIFY nothing can
// yield inside one). After each frame the page's script is told, so it can
// keep the saved progress in step with the file system and count frames;
// the page reads the game's state through rb_state_dump, and where a play
// script would touch an object through rb_touch_point, and what an image
// shows through rb_sprite.
#include <emscripten.h>

#include <string>

#include "engine/app/main_loop.h"
#include "engine/app/script_runner.h"
#include "engine/app/state_dump.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"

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

// The point a play script's tap or drag of the object at `path` touches, as
// "[x,y]" in canvas units (y up); "" when there is no such active object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_touch_point(const char* path) {
    Engine::WebLoop& loop = Engine::Loop();
    loop.dump.clear();
    Engine::SceneObject* object = loop.runtime && path ? loop.runtime->Scenes().FindByPath(path) : nullptr;
    if (object && object->ActiveInHierarchy()) {
        Engine::Vector2 at = Engine::TouchPoint(*object);
        loop.dump = "[" + std::to_string(at.x) + "," + std::to_string(at.y) + "]";
    }
    return loop.dump.c_str();
}

// The sprite ("levels/memory/pear") the Image on the object at `path` shows;
// "" when it has none or there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rb_sprite(const char* path) {
    Engine::WebLoop& loop = Engine::Loop();
    loop.dump.clear();
    Engine::SceneObject* object = loop.runtime && path ? loop.runtime->Scenes().FindByPath(path) : nullptr;
    const Engine::Image* image = object ? object->GetComponent<Engine::Image>() : nullptr;
    if (image && image->sprite) loop.dump = image->sprite->Path();
    return loop.dump.c_str();
}
