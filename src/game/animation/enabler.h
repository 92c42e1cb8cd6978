// Enabler: invokes gameObjectEnabled every time the component is enabled,
// including the first time, when its scene loads with it active. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"

class Enabler : public Engine::SceneComponent {
public:
    Engine::SceneEvent gameObjectEnabled;

    static void Bind(Engine::ClassBinder<Enabler>& b);

    void OnEnable() override;
};
