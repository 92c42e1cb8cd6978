// BaseActions: finds the user-interface elements under the pointer, for the
// components built on it (drag-and-drop items, pickers). Each lookup runs a
// fresh hit test at the pointer's current position and keeps the hits until
// the next one. Main thread only; without pointer input there is nothing
// under the pointer.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/ui/raycaster.h"

namespace Resources::Scripts::UserActions {

class BaseActions : public Engine::SceneComponent {
public:
    static void Bind(Engine::ClassBinder<BaseActions>& b);

protected:
    // Hit number `index` under the pointer, topmost first; nullptr when there
    // are not that many. Every call is a new hit test.
    Engine::SceneObject* GetObjectUnderMouse(int index);

private:
    std::vector<Engine::RaycastResult> _hitObjects;
};

}  // namespace Resources::Scripts::UserActions
