#include "game/managers/level_end_initializer.h"

namespace Resources::Scripts::Managers {

void LevelEndInitializer::Bind(Engine::ClassBinder<LevelEndInitializer>& b) {
    b.Field("levelDestroyed", &LevelEndInitializer::levelDestroyed);
}

// Listeners on objects of the same scene may already be gone; the event skips them.
void LevelEndInitializer::OnDestroy() { levelDestroyed.Invoke(); }

}  // namespace Resources::Scripts::Managers
