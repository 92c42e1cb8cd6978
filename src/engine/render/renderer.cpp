#include "engine/render/renderer.h"

#include <utility>

#include "engine/render/scene_drawer.h"

namespace Engine {

namespace {
// The slice of a frame the next scene's labels and texture uploads may take:
// with a frame's own work on the software renderer well under 10 ms, the
// frame stays within 60 Hz.
constexpr auto PrepareSlice = std::chrono::milliseconds(3);
}  // namespace

Renderer::Renderer(SceneManager& scenes, RenderBackend& backend)
    : _scenes(scenes), _backend(backend), _next(scenes, backend) {}

void Renderer::ReleaseWhatTheSceneCannotDraw() {
    if (_scenes.LoadCount() == _loadsSeen) return;
    _loadsSeen = _scenes.LoadCount();
    CollectGraphics(_scenes, _graphics);
    _backend.KeepOnly(_graphics);
    // Drawn even when it looks like the last scene: the caches learn what it uses.
    _valid = false;
}

void Renderer::OnDraw() {
    ReleaseWhatTheSceneCannotDraw();
    // A scene about to be replaced at the end of this frame is not drawn
    // again: the frame after shows the new one the sooner.
    if (_onDemand || _scenes.LoadPending()) return;
    bool damaged = _backend.TakeDamage();
    // Most frames move no object: the list comes from the graphics drawn last time, without the walk.
    if (!_valid || damaged || !RedrawFromSources(_scenes, _sources, _drawn, _building)) {
        BuildDrawList(_scenes, _building, &_sources);
    }
    if (!_valid || damaged || _building != _drawn) {
        std::swap(_building, _drawn);
        Draw();
    }
    _next.Step(PrepareSlice);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    ReleaseWhatTheSceneCannotDraw();
    BuildDrawList(_scenes, _drawn, &_sources);
    _backend.TakeDamage();
    bool saved = _backend.RenderToPng(_drawn, file, error);
    _valid = true;
    ++_framesRendered;
    return saved;
}

void Renderer::Draw() {
    _backend.Render(_drawn);
    _valid = true;
    ++_framesRendered;
}

}  // namespace Engine
