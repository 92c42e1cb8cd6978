// Must not compile: Register<T, Base> names a Base that T does not derive from.
#include "engine/scene/component_registry.h"

namespace {
class Cup : public Engine::SceneComponent {};
class Coin : public Engine::SceneComponent {};
}  // namespace

void RegisterWithABaseThatIsNotOne() { Engine::ComponentRegistry::Global().Register<Coin, Cup>("Coin"); }
