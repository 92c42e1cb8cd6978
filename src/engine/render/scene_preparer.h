// Readies the next scene's first frame while the current one shows: a few
// frames after a scene load, the scene after it in the list (the next level
// on the way through the game) is built on a scratch manager with no
// lifecycle call, its draw list taken and the scratch objects let go; then,
// frame by frame, the backend rasterises its sprites (on the texture cache's
// worker) and renders its labels within a small slice of each frame. The
// caches' drop at the scene change keeps what was readied when that scene
// comes, and lets it go when another does.
// Texts the scene's components set when they start are previewed by them
// (OnPreview); the sprites they may show, picked at run time, they list
// (SpritesToShow) and those are readied at the size of the object showing
// them. Once all is ready (or when there is no next scene) the heap's free
// pages go back to the system, in a frame with nothing else to do.
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace Engine {

class SceneManager;

class ScenePreparer {
public:
    using Clock = std::chrono::steady_clock;

    ScenePreparer(SceneManager& scenes, RenderBackend& backend);

    // Once per drawn frame, after the draw: a step of the work, most of it
    // ending within `slice` (the clock is read only when there is work).
    void Step(Clock::duration slice);
    // The build index being readied (-1: none), and whether all of it is ready.
    int Target() const { return _target; }
    bool Ready() const { return _state == State::Ready; }

private:
    enum class State { Settling, Preparing, Ready };
    void Restart();
    void BuildTarget();
    void Finish();

    SceneManager& _scenes;
    RenderBackend& _backend;
    std::uint64_t _loadsSeen = 0;
    State _state = State::Ready;
    int _target = -1;
    int _settle = 0;  // frames still to wait after a load
    DrawList _list;
    std::size_t _next = 0;
};

}  // namespace Engine
