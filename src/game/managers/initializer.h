// Initializer: the intro scene's hand-over. Four seconds after the intro
// starts (or, when the quit dialog is open then, once it closes) it asks the ads manager to offer the app-open ad, which loads the
// last unlocked level when the ad is dismissed, fails, or is not ready. The
// game state has read the last unlocked level on its own start by then.
// Main thread only.
#pragma once

#include "engine/scene/component_registry.h"

namespace Resources::Scripts {

class Initializer : public Engine::SceneComponent {
public:
    static constexpr float IntroSeconds = 4.0f;

    static void Bind(Engine::ClassBinder<Initializer>& b);

    void OnStart() override;

    // The start-up routine: the wait, then the app-open ad's turn.
    Engine::Routine GoToLAstLevelUnlocked();
};

}  // namespace Resources::Scripts
