// Fader: fades its object out and then deactivates it, through a canvas
// group on the object (added when it has none). The dim backdrop behind the
// menu's dialogs carries one, so it goes with the closing dialog instead of
// vanishing before the dialog has shrunk away.
//
// The alpha follows the same smooth step as the Scaler's runs, over fadeTime
// seconds of scaled time; the object keeps taking pointer hits until it is
// deactivated. The resting alpha (the one the object has whenever the
// component is enabled) comes back when the fade ends or is stopped.
// Main thread only.
#pragma once

#include "engine/scene/component_registry.h"

namespace Engine {
class CanvasGroup;
}

namespace Resources::Scripts::Animation {

class Fader : public Engine::SceneComponent {
public:
    float fadeTime = 0.25f;

    static void Bind(Engine::ClassBinder<Fader>& b);

    void OnEnable() override;
    void OnDisable() override;

    // From the current alpha down to 0, then the object is deactivated.
    void FadeOut();
    // Back at the resting alpha at once, and staying active.
    void StopFade();

    bool Fading() const { return _fade != 0; }

private:
    Engine::Routine Fade(float from);
    Engine::CanvasGroup& Group();

    float _restingAlpha = 1;
    Engine::RoutineId _fade = 0;
};

}  // namespace Resources::Scripts::Animation
