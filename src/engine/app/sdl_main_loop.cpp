#include <SDL.h>

#include "engine/app/main_loop.h"

namespace Engine {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

}  // namespace

void RunMainLoop(Runtime&, std::function<bool()> frame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) return;
        // The limiter: vsync paces the frames that are presented, this the ones that are not.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        if (spent < FrameSeconds) SDL_Delay(static_cast<Uint32>((FrameSeconds - spent) * 1000.0));
    }
}

}  // namespace Engine
