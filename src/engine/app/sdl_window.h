// The game's desktop window: opened where and as large as the player left it
// (or, the first time, at a size that suits the display's scale: window_scale.h), with the
// game's icon and window class and a minimum size; F11 turns full screen on and
// off. Where it stands is kept in the preference store under the "window."
// keys, beside but apart from the game's own keys.
// Main thread only; SDL video must be initialised.
#pragma once

#include <filesystem>
#include <string>

#include "engine/app/options.h"

struct SDL_Window;

namespace Engine {

class Preferences;

// The window class desktops match to the menu entry (X11 WM_CLASS, Wayland
// app id). Call before SDL's video starts; a value already in the environment
// stands.
void SetWindowClassHints();

// Opens the window. `prefs` may be null (nothing remembered). Null with
// `error` set when no window can be opened.
SDL_Window* OpenGameWindow(const Options& options, Preferences* prefs, std::string& error);

// The game's icon. Decoding it takes a few milliseconds, so the game sets it
// once its first frame shows. `icon` may name a missing file (no icon).
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& icon);

// The smallest size the player may make the window. Call once the renderer is
// made: making one may create the window anew, which forgets its limits.
void SetWindowLimits(SDL_Window* window);

// F11: desktop full screen on and off.
void ToggleFullscreen(SDL_Window* window);

// Stores the window's place and size (the windowed one when it is full screen).
void RememberWindowPlace(SDL_Window* window, Preferences* prefs);

}  // namespace Engine
