// LevelEndInitializer: fires levelDestroyed when its level scene is torn down:
// by the next scene load (next level, restart, skip, level select) or by the
// app shutting down. What the event does is scene data. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Managers {

class LevelEndInitializer : public Engine::SceneComponent {
public:
    Engine::SceneEvent levelDestroyed;

    static void Bind(Engine::ClassBinder<LevelEndInitializer>& b);

    void OnDestroy() override;
};

}  // namespace Resources::Scripts::Managers
