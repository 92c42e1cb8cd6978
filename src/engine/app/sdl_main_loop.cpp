#include <SDL.h>

#include <cstdint>

#include "engine/app/main_loop.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace Engine {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

}  // namespace

void RunMainLoop(Runtime& runtime, std::function<bool()> frame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const std::uint64_t loads = runtime.Scenes().LoadCount();
        if (!frame()) return;
        // A frame that loaded a scene drew none of it (the load comes at its
        // end): the frame that shows the new scene follows at once.
        if (runtime.Scenes().LoadCount() != loads) continue;
        // The limiter: vsync paces the frames that are presented, this the ones that are not.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        if (spent < FrameSeconds) SDL_Delay(static_cast<Uint32>((FrameSeconds - spent) * 1000.0));
    }
}

}  // namespace Engine
