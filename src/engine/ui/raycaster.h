// Hit testing: which user-interface elements lie under a canvas point.
//
// An element is an active object with a rectangle and an enabled Graphic
// (Image, Text) whose raycastTarget is on. Elements under a CanvasGroup with
// blocksRaycasts off, and points outside an enclosing Mask, never hit.
// Results come topmost first, which is the reverse of the drawing order (the
// hierarchy depth first, a parent before its children, siblings in order).
//
// One walk over the scene per call with each transform built once, so cost is
// linear in the number of objects. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/math.h"

namespace Engine {

class SceneManager;
class SceneObject;

struct RaycastResult {
    SceneObject* object = nullptr;
    int depth = 0;  // place in the drawing order: larger is drawn later, on top
};

// Fills results (cleared first), topmost first.
void RaycastAll(const SceneManager& scenes, Vector2 canvasPoint, std::vector<RaycastResult>& results);
std::vector<SceneObject*> HitTestAll(const SceneManager& scenes, Vector2 canvasPoint);

}  // namespace Engine
