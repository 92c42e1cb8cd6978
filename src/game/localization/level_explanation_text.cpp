/*
 * Looks up the question entry for the scene's level and copies its punch line into the label, at
 * creation and whenever the SetText operation is called.
 */
#include "game/localization/level_explanation_text.h"

#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/managers/level_manager.h"

namespace Resources::Scripts::Localization {

void LevelExplanationText::Bind(Engine::ClassBinder<LevelExplanationText>& b) {
    b.Operation("SetText", &LevelExplanationText::SetText);
}

void LevelExplanationText::OnCreate() { SetText(); }

void LevelExplanationText::SetText() {
    auto* label = GetComponent<Engine::Text>();
    Engine::SceneObject* panel = Object()->Scene()->FindByPath("/Canvas/LevelElementsPanel");
    auto* level = panel ? panel->GetComponent<Managers::LevelManager>() : nullptr;
    // Without any one of these the label stays as it is and nothing is logged. The level number is
    // matched as text, so "07" does not find "7".
    if (!label || !level || !LocalizationManager::Instance) return;
    const LocalizationItemsQuestions* entry = LocalizationManager::Instance->FindQuestion(level->levelNumber);
    if (entry && !entry->punch_line.empty()) label->SetText(entry->punch_line);
}

}  // namespace Resources::Scripts::Localization
