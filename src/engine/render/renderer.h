// Renderer: the FrameSystem that draws the scene in the drawing phase of every
// frame. It rebuilds the draw list and hands it to the backend only when it
// differs from the last one drawn or the output was damaged. The list comes
// from one walk over the objects, or, while no object changed
// (SceneManager::Changes), from the graphics the last walk reached, so a frame
// where nothing changed costs those graphics and a comparison.
// On demand (headless runs) it draws nothing per frame, only for screenshots.
// After a scene load the backend's caches keep only what the new scene can
// draw (CollectGraphics), so memory stays flat from level to level. While a
// scene shows, the next one's textures and labels are readied in a slice of
// each frame (scene_preparer.h), so that a level change draws at once.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/scene_preparer.h"
#include "engine/scene/runtime.h"

namespace Engine {

class Renderer : public FrameSystem, public ScreenshotTaker {
public:
    Renderer(SceneManager& scenes, RenderBackend& backend);

    void SetOnDemand(bool onDemand) { _onDemand = onDemand; }
    // Forces the next frame to be drawn.
    void Invalidate() { _valid = false; }

    void OnDraw() override;
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override;

    std::uint64_t FramesRendered() const { return _framesRendered; }
    const DrawList& LastList() const { return _drawn; }
    const ScenePreparer& NextScene() const { return _next; }

private:
    void Draw();

    // After a scene load, before its first frame is drawn: the caches keep what it can draw.
    void ReleaseWhatTheSceneCannotDraw();

    SceneManager& _scenes;
    std::uint64_t _loadsSeen = 0;
    SceneGraphics _graphics;
    RenderBackend& _backend;
    DrawList _building;
    DrawList _drawn;
    DrawSources _sources;  // what _drawn was built from
    bool _valid = false;
    bool _onDemand = false;
    std::uint64_t _framesRendered = 0;
    ScenePreparer _next;
};

}  // namespace Engine
