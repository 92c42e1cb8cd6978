// WheelArrowManager: the arrow of a wheel. Every 2D trigger contact that begins
// on its object (a peg of the wheel passing the arrow's trigger, or anything
// else) plays the click sound once through AudioManager::Instance; without
// an audio manager it stays silent. Main thread only; contacts arrive after
// the physics step.
#pragma once

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Levels::Level85 {

class WheelArrowManager : public Engine::SceneComponent {
public:
    static void Bind(Engine::ClassBinder<WheelArrowManager>& b);

    void OnTriggerContactBegin(Engine::SceneComponent& otherCollider) override;

    int ClickCount() const { return _clicks; }

private:
    int _clicks = 0;
};

}  // namespace Resources::Scripts::Levels::Level85
