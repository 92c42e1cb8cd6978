// The game's window in a page: the page's canvas, which the page's style
// stretches over the whole viewport; SDL then follows that size (resize,
// rotation) in device pixels, and the game letterboxes its portrait canvas
// inside it. The browser owns full screen, place and size, so nothing is
// remembered and F11 is the browser's own.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/app/sdl_window.h"

namespace Engine {

void SetWindowClassHints() {}

SDL_Window* OpenGameWindow(const Options&, Preferences*, std::string& error) {
    // The viewport in CSS pixels; SDL multiplies by the device pixel ratio.
    const int w = std::max(1, EM_ASM_INT({ return window.innerWidth | 0; }));
    const int h = std::max(1, EM_ASM_INT({ return window.innerHeight | 0; }));
    SDL_Window* window = SDL_CreateWindow("riddlebox", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) error = std::string("cannot open the page's canvas: ") + SDL_GetError();
    return window;
}

// The page's icon is the page's.
WindowIcon::WindowIcon(const std::filesystem::path&) {}
WindowIcon::~WindowIcon() = default;
void WindowIcon::SetOn(SDL_Window*) {}

void SetWindowLimits(SDL_Window*) {}

void ToggleFullscreen(SDL_Window*) {}

void RememberWindowPlace(SDL_Window*, Preferences*) {}

}  // namespace Engine
