#include "game/managers/level_select/level_container_manager.h"

namespace Resources::Scripts::Managers::LevelSelect {

void LevelContainerManager::Bind(Engine::ClassBinder<LevelContainerManager>& b) {
    b.Field("questionType", &LevelContainerManager::questionType);
}

}  // namespace Resources::Scripts::Managers::LevelSelect
