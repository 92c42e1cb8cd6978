// Links in the web build: the browser opens them itself, in a new tab (a
// "mailto:" link goes to the mail app the browser knows). No process, no
// waiter thread; headless runs (the node build) only log the link.
#include <emscripten.h>

#include <mutex>

#include "engine/core/link_opener.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

struct OpenerState {
    std::mutex mutex;
    bool headless = false;
    LinkOpener::Spawner spawner;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

}  // namespace

void LinkOpener::Open(const std::string& url) {
    Log::Debug("Opening link: " + url);
    OpenerState& s = State();
    Spawner spawner;
    {
        std::lock_guard lock(s.mutex);
        if (!s.spawner && s.headless) return;
        spawner = s.spawner;
    }
    if (spawner) {
        spawner({"window.open", url});
        return;
    }
    // noopener: the opened page gets no handle back to the game's page.
    EM_ASM({ if (typeof window !== 'undefined') window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

void LinkOpener::SetHeadless(bool headless) {
    std::lock_guard lock(State().mutex);
    State().headless = headless;
}

// The browser has no opener program to choose.
void LinkOpener::SetOpenerProgram(const std::string&) {}

void LinkOpener::SetOpenerForTests(Spawner spawner) {
    std::lock_guard lock(State().mutex);
    State().spawner = std::move(spawner);
}

void LinkOpener::WaitForOpenersForTests() {}

}  // namespace Engine
