// SoundEffects: the game's click, win and lose sounds for scene data. The
// audio manager lives in the intro scene, out of reach of a level scene's
// wiring; a level (its menu, as a rule) carries this component and wires its
// buttons and panels to it. Each operation hands on to AudioManager::Instance
// and does nothing without one (a scene built alone, in a tool or a test).
// Main thread only.
#pragma once

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Managers {

class SoundEffects : public Engine::SceneComponent {
public:
    static void Bind(Engine::ClassBinder<SoundEffects>& b);

    void PlayClickSound();
    void PlayWinSound();
    void PlayLoseSound();
};

}  // namespace Resources::Scripts::Managers
