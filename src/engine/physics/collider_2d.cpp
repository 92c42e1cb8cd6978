/*
 * Ties a collider's enabled state to its fixture in the physics world. OnEnable hands the collider
 * to its scene's world, which calls Shape() to build the fixture and fills in the private links.
 * OnDisable and Refresh then go through the stored _world, which stays null until a world has
 * accepted the collider.
 */
#include "engine/physics/collider_2d.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void Collider2D::Bind(ClassBinder<Collider2D>& b) {
    b.Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness)
        .Operation("Refresh", &Collider2D::Refresh);
}

// A copy (a cloned template) has the fields only; its fixture comes with OnEnable.
Collider2D::Collider2D(const Collider2D& other)
    : SceneComponent(other),
      offset(other.offset),
      isTrigger(other.isTrigger),
      friction(other.friction),
      bounciness(other.bounciness) {}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*Object())) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider2D::Refresh() {
    // Removal leaves _world set, so the enabled check is what keeps a disabled collider from
    // gaining a fixture here.
    if (!_world || !IsActiveAndEnabled()) return;
    _world->RemoveCollider(*this);
    _world->AddCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return _body ? _body->rigidbody : nullptr; }

void CircleCollider2D::Bind(ClassBinder<CircleCollider2D>& b) { b.Field("radius", &CircleCollider2D::radius); }

ColliderShape CircleCollider2D::Shape() const {
    ColliderShape shape;
    shape.circle = true;
    shape.center = offset;
    shape.radius = radius;
    return shape;
}

void BoxCollider2D::Bind(ClassBinder<BoxCollider2D>& b) { b.Field("size", &BoxCollider2D::size); }

ColliderShape BoxCollider2D::Shape() const {
    // Half extents: size (100, 40) at offset (10, 0) gives corners from (-40, -20) to (60, 20).
    Vector2 h = size * 0.5f;
    ColliderShape shape;
    shape.points = {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y}, offset + Vector2{h.x, h.y},
                    offset + Vector2{-h.x, h.y}};
    return shape;
}

void PolygonCollider2D::Bind(ClassBinder<PolygonCollider2D>& b) { b.Field("points", &PolygonCollider2D::points); }

ColliderShape PolygonCollider2D::Shape() const {
    ColliderShape shape;
    // The point count is not checked here; AttachFixture logs an error and makes no fixture
    // outside 3 to 8.
    for (Vector2 p : points) shape.points.push_back(offset + p);
    return shape;
}

}  // namespace Engine
