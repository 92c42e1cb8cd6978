// The driver of the window's frame loop: `frame` runs once per display frame
// until it returns false. On the desktop the call returns then, having paced
// frames that vsync does not (sdl_main_loop.cpp). In a browser each frame is
// one animation-frame callback and the call never returns: what `frame` uses
// must outlive the caller's return (web_main_loop.cpp). `runtime` is the one
// the frames step, for the page's view of its state.
// Main thread only.
#pragma once

#include <functional>

namespace Engine {

class Runtime;

void RunMainLoop(Runtime& runtime, std::function<bool()> frame);

}  // namespace Engine
