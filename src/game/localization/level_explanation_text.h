// LevelExplanationText: fills the text label on its own object with the
// explanation (the question entry's punch line) of the level the scene plays,
// in the loaded language, when the object is created. The level is the one
// named by the LevelManager at "/Canvas/LevelElementsPanel". Without an entry
// or a punch line, the label keeps the text the scene gave it.
#pragma once

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Localization {

class LevelExplanationText : public Engine::SceneComponent {
public:
    static void Bind(Engine::ClassBinder<LevelExplanationText>& b);

    void OnCreate() override;

    void SetText();
};

}  // namespace Resources::Scripts::Localization
