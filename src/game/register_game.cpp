#include "game/register_game.h"

#include "engine/scene/component_registry.h"

namespace Game {

// The complete list of the game's component types, a base type before the
// types built on it.
void RegisterGameComponents() {
    [[maybe_unused]] Engine::ComponentRegistry& r = Engine::ComponentRegistry::Global();
}

}  // namespace Game
