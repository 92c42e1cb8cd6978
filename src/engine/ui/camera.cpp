/*
 * Converts points between window pixels and canvas units by passing the last stored window size to
 * CanvasScaler, and creates a runtime's camera the first time it is asked for.
 */
#include "engine/ui/camera.h"

#include <memory>

#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace Engine {

Camera* Camera::Main() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &Of(*runtime) : nullptr;
}

Camera& Camera::Of(Runtime& runtime) {
    if (Camera* c = runtime.Service<Camera>()) return *c;
    runtime.SetService(std::make_shared<Camera>());
    return *runtime.Service<Camera>();
}

void Camera::SetWindowSize(int width, int height) {
    _windowW = width;
    _windowH = height;
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
    Vector2 p = ScreenToWorld(screen.XY());
    return {p.x, p.y, screen.z};
}

// With the default 1080 x 1920 window, screen (100, 200) becomes world (100, 1720).
Vector2 Camera::ScreenToWorld(Vector2 screen) const { return CanvasScaler::ScreenToCanvas(screen, _windowW, _windowH); }

Vector2 Camera::WorldToScreen(Vector2 world) const { return CanvasScaler::CanvasToScreen(world, _windowW, _windowH); }

}  // namespace Engine
