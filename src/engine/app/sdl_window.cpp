#include "engine/app/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app/window_scale.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace Engine {
namespace {

// Below this the question and four answers no longer fit legibly.
constexpr int MinimumWidth = 270;
constexpr int MinimumHeight = 480;

const char* const KeyX = "window.x";
const char* const KeyY = "window.y";
const char* const KeyWidth = "window.width";
const char* const KeyHeight = "window.height";
const char* const KeyFullscreen = "window.fullscreen";

// The first window: the default size times `scale`, shrunk to fit the usable
// area, in portrait.
SDL_Point FirstSize(const Options& options, int display, int scale) {
    int w = options.windowWidth * scale;
    int h = options.windowHeight * scale;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.h > 0 && h > usable.h) {
        w = w * usable.h / h;
        h = usable.h;
    }
    return {std::max(w, MinimumWidth), std::max(h, MinimumHeight)};
}

// A remembered place is used only while some display still shows the window's
// middle (a monitor may have been unplugged since).
bool OnSomeDisplay(int x, int y, int w, int h) {
    SDL_Point middle{x + w / 2, y + h / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

// Wayland and macOS measure windows in points and give a dense display's
// window more pixels by themselves; X11 (and the rest) in pixels, so there the
// game's first window is made that much larger, to look as large as on a
// plain display and be drawn with all the extra pixels.
bool PlatformScalesWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::string(driver) == "wayland" || std::string(driver) == "cocoa");
}

int WindowScale(const Options& options, int display) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
    return DisplayScale(options.scale, std::getenv("GDK_SCALE"), ddpi);
}

}  // namespace

void SetWindowClassHints() {
    // X11 matches StartupWMClass of the desktop entry, Wayland its file name.
    setenv("SDL_VIDEO_X11_WMCLASS", "riddlebox", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.riddlebox.riddlebox", 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "riddlebox");
}

SDL_Window* OpenGameWindow(const Options& options, Preferences* prefs, std::string& error) {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    SDL_Point size = FirstSize(options, 0, PlatformScalesWindows() ? 1 : WindowScale(options, 0));
    bool fullscreen = false;
    // A size on the command line wins over the remembered one.
    if (prefs && !options.windowSizeGiven && prefs->HasKey(KeyWidth) && prefs->HasKey(KeyHeight)) {
        int w = std::max(prefs->GetInt(KeyWidth), MinimumWidth);
        int h = std::max(prefs->GetInt(KeyHeight), MinimumHeight);
        int px = prefs->GetInt(KeyX);
        int py = prefs->GetInt(KeyY);
        size = {w, h};
        if (prefs->HasKey(KeyX) && OnSomeDisplay(px, py, w, h)) {
            x = px;
            y = py;
        }
        fullscreen = prefs->GetInt(KeyFullscreen) != 0;
    } else if (options.windowSizeGiven) {
        size = {options.windowWidth, options.windowHeight};
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("riddlebox", x, y, size.x, size.y, flags);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    return window;
}

WindowIcon::WindowIcon(const std::filesystem::path& icon) : _icon(icon) {
    _decoding = std::async(std::launch::async, [icon] {
        Decoded decoded;
        std::error_code ec;
        if (icon.empty() || !std::filesystem::exists(icon, ec)) return decoded;
        decoded.surface = IMG_Load(icon.string().c_str());
        if (!decoded.surface) decoded.error = IMG_GetError();
        return decoded;
    });
}

WindowIcon::~WindowIcon() {
    if (_decoding.valid()) {
        Decoded decoded = _decoding.get();
        if (decoded.surface) SDL_FreeSurface(decoded.surface);
    }
}

void WindowIcon::SetOn(SDL_Window* window) {
    if (!_decoding.valid()) return;
    Decoded decoded = _decoding.get();
    if (!decoded.error.empty()) Log::Error("cannot read the window icon " + _icon.string() + ": " + decoded.error);
    if (!decoded.surface) return;
    if (window) SDL_SetWindowIcon(window, decoded.surface);
    SDL_FreeSurface(decoded.surface);
}

void SetWindowLimits(SDL_Window* window) { SDL_SetWindowMinimumSize(window, MinimumWidth, MinimumHeight); }

void ToggleFullscreen(SDL_Window* window) {
    bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Error(std::string("cannot change full screen: ") + SDL_GetError());
    }
}

void RememberWindowPlace(SDL_Window* window, Preferences* prefs) {
    if (!window || !prefs) return;
    bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    prefs->SetInt(KeyFullscreen, fullscreen ? 1 : 0);
    // Full screen and maximised sizes are the display's, not the player's choice.
    if (fullscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // A window is placed by its frame but reports where its inside is: store
    // the frame's corner, or the window creeps down by a title bar every run.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    prefs->SetInt(KeyX, x - left);
    prefs->SetInt(KeyY, y - top);
    prefs->SetInt(KeyWidth, w);
    prefs->SetInt(KeyHeight, h);
}

}  // namespace Engine
