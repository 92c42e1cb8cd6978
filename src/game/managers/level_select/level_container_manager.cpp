/*
 * Parses and lists question type names from the one EnumNames table, so a type added there needs
 * no change in either method.
 */
#include "game/managers/level_select/level_container_manager.h"

namespace Resources::Scripts::Managers::LevelSelect {

void LevelContainerManager::Bind(Engine::ClassBinder<LevelContainerManager>& b) {
    b.Field("questionType", &LevelContainerManager::questionType);
}

std::optional<LevelContainerManager::QuestionTypes> LevelContainerManager::ParseQuestionType(std::string_view name) {
    for (const auto& [text, value] : Engine::EnumNames<QuestionTypes>::Values()) {
        if (text == name) return value;
    }
    return std::nullopt;
}

std::string LevelContainerManager::QuestionTypeNames() {
    std::string names;
    for (const auto& [text, value] : Engine::EnumNames<QuestionTypes>::Values()) {
        // The separator goes before every name but the first, so the list has no trailing comma.
        names += (names.empty() ? "" : ", ") + std::string(text);
    }
    return names;
}

}  // namespace Resources::Scripts::Managers::LevelSelect
