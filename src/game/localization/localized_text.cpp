/*
 * Looks up `key` in the LocalizationManager singleton and writes the result to the Text on the
 * same object. Creation and the bound SetText operation log an error when the manager or the label
 * is missing; the preview path skips the same cases silently.
 */
#include "game/localization/localized_text.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"

namespace Resources::Scripts::Localization {

void LocalizedText::Bind(Engine::ClassBinder<LocalizedText>& b) {
    b.Field("key", &LocalizedText::key).Operation("SetText", &LocalizedText::SetText);
}

void LocalizedText::OnCreate() { SetText(); }

void LocalizedText::OnPreview() {
    Engine::Text* label = GetComponent<Engine::Text>();
    if (LocalizationManager::Instance != nullptr && label != nullptr) {
        label->SetText(LocalizationManager::Instance->GetLocalizedValue(key));
    }
}

void LocalizedText::SetText() {
    // The manager is tested before the label, so an object lacking both logs only the missing
    // manager.
    if (LocalizationManager::Instance == nullptr) {
        Engine::Log::Error("LocalizedText on " + Object()->Path() + ": no LocalizationManager exists yet");
        return;
    }
    Engine::Text* label = GetComponent<Engine::Text>();
    if (label == nullptr) {
        Engine::Log::Error("LocalizedText on " + Object()->Path() + ": the object has no Text to fill with \"" + key + "\"");
        return;
    }
    label->SetText(LocalizationManager::Instance->GetLocalizedValue(key));
}

}  // namespace Resources::Scripts::Localization
