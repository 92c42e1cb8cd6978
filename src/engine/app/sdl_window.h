// The game's desktop window: opened where and as large as the player left it
// (or, the first time, at a size that suits the display's scale: window_scale.h), with the
// game's icon and window class and a minimum size; F11 turns full screen on and
// off. Where it stands is kept in the preference store under the "window."
// keys, beside but apart from the game's own keys.
// Main thread only; SDL video must be initialised.
#pragma once

#include <filesystem>
#include <future>
#include <string>

#include "engine/app/options.h"

struct SDL_Surface;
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

// The game's icon. Decoding it takes a few milliseconds, so it is decoded on
// a thread of its own while the window opens and the first frame is drawn,
// and set once that frame shows. `icon` may name a missing file (no icon).
class WindowIcon {
public:
    explicit WindowIcon(const std::filesystem::path& icon);  // starts the decode
    ~WindowIcon();
    WindowIcon(const WindowIcon&) = delete;
    WindowIcon& operator=(const WindowIcon&) = delete;

    // Sets it on the window, waiting for the decode if it is not done; once.
    void SetOn(SDL_Window* window);

private:
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;  // set when the file is there but cannot be read
    };
    std::future<Decoded> _decoding;
    std::filesystem::path _icon;
};

// The smallest size the player may make the window. Call once the renderer is
// made: making one may create the window anew, which forgets its limits.
void SetWindowLimits(SDL_Window* window);

// F11: desktop full screen on and off.
void ToggleFullscreen(SDL_Window* window);

// Stores the window's place and size (the windowed one when it is full screen).
void RememberWindowPlace(SDL_Window* window, Preferences* prefs);

}  // namespace Engine
