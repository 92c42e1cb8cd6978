// Collider2D and its shapes: the fixtures of the 2D simulation. A collider
// joins the nearest Rigidbody2D with a live body on its object or a parent;
// without one it gets a static body of its own at its object's place.
//
// The shape is taken in the collider object's local canvas units (offset and
// size scaled by the object's transform) when the fixture is made: in
// OnEnable, and again whenever its body is made or goes. A change of the
// fields, or a move of a child collider relative to its body, takes effect
// after Refresh().
//
// A trigger (isTrigger) collides with nothing; when it begins to touch another
// collider, every enabled component of both colliders' objects (and of their
// bodies' objects, when those are others) gets OnTriggerContactBegin(the other
// side's collider), after the physics step. As in Box2D, only pairs with a
// dynamic body touch: a trigger without a body notices dynamic bodies only.
#pragma once

#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_component.h"

namespace Engine {

// A collider's outline in its object's local canvas units: a circle, or a
// convex polygon of at most 8 points.
struct ColliderShape {
    bool circle = false;
    Vector2 center{};
    float radius = 0;
    std::vector<Vector2> points;
};

class Collider2D : public SceneComponent {
public:
    Vector2 offset{};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;

    static void Bind(ClassBinder<Collider2D>& b);

    Collider2D() = default;
    Collider2D(const Collider2D& other);

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    virtual ColliderShape Shape() const = 0;

    bool HasFixture() const { return _fixture != nullptr; }
    // The body the fixture belongs to (nullptr without a fixture).
    Rigidbody2D* AttachedRigidbody() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    b2Fixture* _fixture = nullptr;
    PhysicsWorld::Body* _body = nullptr;
    bool _ownsBody = false;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 50;

    static void Bind(ClassBinder<CircleCollider2D>& b);
    ColliderShape Shape() const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{100, 100};

    static void Bind(ClassBinder<BoxCollider2D>& b);
    ColliderShape Shape() const override;
};

// Points around a convex outline (their hull is used), at most 8.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

    static void Bind(ClassBinder<PolygonCollider2D>& b);
    ColliderShape Shape() const override;
};

}  // namespace Engine
