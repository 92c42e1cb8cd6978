#include "engine/render/renderer.h"

#include <utility>

#include "engine/render/scene_drawer.h"

namespace Engine {

Renderer::Renderer(SceneManager& scenes, RenderBackend& backend) : _scenes(scenes), _backend(backend) {}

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
    if (_onDemand) return;
    BuildDrawList(_scenes, _building);
    bool damaged = _backend.TakeDamage();
    if (_valid && !damaged && _building == _drawn) return;
    std::swap(_building, _drawn);
    Draw();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    ReleaseWhatTheSceneCannotDraw();
    BuildDrawList(_scenes, _drawn);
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
