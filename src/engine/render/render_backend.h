// The drawing backend the Renderer hands its frames to: the SDL window, or an
// offscreen surface in headless runs (sdl_render_backend.h). Main thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/render/canvas_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawer.h"

namespace Engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The current output size and letterbox mapping.
    virtual CanvasView View() const = 0;
    // Draws a whole frame (bars, then the list) and shows it.
    virtual void Render(const DrawList& list) = 0;
    // True when the output lost its pixels (resized, exposed) and the next
    // frame must be drawn even if the list did not change. Reading clears it.
    virtual bool TakeDamage() = 0;
    // Draws a frame like Render() and also writes it to a PNG file; false with
    // a reason on failure (the frame is shown either way).
    virtual bool RenderToPng(const DrawList& list, const std::filesystem::path& file, std::string& error) = 0;
    // A scene was loaded: lets go of the textures and labels of what it cannot draw.
    virtual void KeepOnly(const SceneGraphics& /*graphics*/) {}
    // Readies, a little at a time, what `list` draws (a scene not shown yet),
    // so that its first frame finds its textures and labels made: work past
    // `deadline` waits for the next call. `next` is the first item not looked
    // at yet (0 to start). True when all of it is ready.
    using Clock = std::chrono::steady_clock;
    virtual bool Prepare(const DrawList& list, std::size_t& next, Clock::time_point /*deadline*/) {
        next = list.items.size();
        return true;
    }
};

// What a play script needs from the screen.
class ScreenshotTaker {
public:
    virtual ~ScreenshotTaker() = default;
    // Draws the scene as it stands and saves it; false with a reason on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace Engine
