#include "engine/physics/register_physics.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<Collider2D>("Collider2D");
    registry.Register<CircleCollider2D, Collider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D, Collider2D>("BoxCollider2D");
    registry.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D");
}

}  // namespace Engine
