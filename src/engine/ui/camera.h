// Camera: the main view's conversion between window pixels and world (canvas)
// coordinates. One per runtime, kept as a service; the window backend tells it
// the window size whenever that changes. Without a window it assumes one of
// exactly the reference size, so screen and canvas differ only in y direction.
// Main thread only.
#pragma once

#include "engine/scene/math.h"

namespace Engine {

class Runtime;

class Camera {
public:
    // The current runtime's camera, made on first use; nullptr without a runtime.
    static Camera* Main();
    static Camera& Of(Runtime& runtime);

    void SetWindowSize(int width, int height);
    int WindowWidth() const { return _windowW; }
    int WindowHeight() const { return _windowH; }

    // Screen pixels (y down) to world coordinates; z passes through.
    Vector3 ScreenToWorld(Vector3 screen) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;

private:
    int _windowW = 1080;
    int _windowH = 1920;
};

}  // namespace Engine
