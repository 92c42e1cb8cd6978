// LocalizedText: fills the text label on its own object with the
// user-interface text for `key` when the object is created, and again on
// SetText (which scene data may call, and a language change calls for the
// labels the store lists). The store must have loaded a language first.
// Main thread only.
#pragma once

#include <string>

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Localization {

class LocalizedText : public Engine::SceneComponent {
public:
    std::string key;

    static void Bind(Engine::ClassBinder<LocalizedText>& b);

    void OnCreate() override;
    void OnPreview() override;

    void SetText();
};

}  // namespace Resources::Scripts::Localization
