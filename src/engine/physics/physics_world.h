// PhysicsWorld: the 2D simulation of one Runtime, on Box2D. It is a FrameSystem
// and a Runtime service; the first Rigidbody2D or collider that is enabled
// installs it (PhysicsWorld::Of), so scenes need no setup object.
//
// In the physics phase of a frame it
//   1. moves bodies whose scene objects were moved by code since the last step,
//   2. steps Box2D in fixed steps of StepSeconds, accumulating the scaled frame
//      delta (at most MaxSubsteps per frame; a longer frame loses the rest, so a
//      stall never makes the game catch up in a burst),
//   3. writes dynamic and kinematic bodies back into their objects (world
//      position, and z rotation in degrees, counter-clockwise positive),
//   4. delivers the trigger contacts that began during the steps.
//
// Units: scene code speaks canvas units (PixelsPerMeter of them make a meter);
// the conversion stays inside this folder. Masses are kilograms, torques and
// angular impulses are Box2D's (kg m^2/s^2, kg m^2/s) and pass unscaled.
// Gravity is zero by default: the game only spins wheels, and nothing should
// fall unless a scene asks for it (SetGravity).
//
// Main thread only. Bodies and fixtures are created and destroyed by the
// components' enable and disable calls; none of that may happen inside a
// Box2D callback, which is why contacts are queued and delivered after Step.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/runtime.h"

namespace Engine {

class SceneObject;
class SceneComponent;
class Rigidbody2D;
class Collider2D;

class PhysicsWorld : public FrameSystem {
public:
    static constexpr float PixelsPerMeter = 100.0f;
    static constexpr float StepSeconds = 1.0f / 60.0f;
    static constexpr int MaxSubsteps = 5;
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    // The runtime's world, made and registered (service and frame system) on first use.
    static PhysicsWorld& Of(Runtime& runtime);
    // The world of the runtime an object lives in; nullptr for an object outside a scene.
    static PhysicsWorld* Of(const SceneObject& object);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // In canvas units per second squared; y up.
    void SetGravity(Vector2 gravity);
    Vector2 Gravity() const { return _gravity; }
    int BodyCount() const { return _world.GetBodyCount() - 1; }  // without the pivot anchor
    std::uint64_t StepCount() const { return _stepCount; }

    void OnPhysics(float deltaTime) override;

    // ---- for the components of this folder
    // A body record ties a Box2D body to the scene object it moves.
    struct Body {
        b2Body* body = nullptr;
        SceneObject* object = nullptr;
        Rigidbody2D* rigidbody = nullptr;  // nullptr: a static body owned by one collider
        b2Joint* pivot = nullptr;          // holds a freezePosition body in place
        Vector2 syncedPosition{};
        float syncedAngle = 0;
    };
    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Applies the rigidbody's fields (type, drags, mass, ...) to its body.
    void ApplySettings(Rigidbody2D& rigidbody);

    static b2Vec2 ToMeters(Vector2 v) { return {v.x / PixelsPerMeter, v.y / PixelsPerMeter}; }
    static Vector2 ToCanvas(b2Vec2 v) { return {v.x * PixelsPerMeter, v.y * PixelsPerMeter}; }

private:
    class ContactQueue;
    struct Contact {
        std::weak_ptr<SceneComponent> trigger;
        std::weak_ptr<SceneComponent> other;
    };

    Body* MakeBody(SceneObject& object, Rigidbody2D* rigidbody, b2BodyType type);
    void DestroyBody(Body* body);
    void MakePivot(Body& body);
    void AttachFixture(Collider2D& collider, Body& body);
    void DetachFixture(Collider2D& collider);
    void ApplyMass(Rigidbody2D& rigidbody);
    void SyncFromObjects();
    void SyncToObjects();
    void DeliverContacts();

    b2World _world;
    b2Body* _anchor = nullptr;  // static body the pivots hang on
    std::unique_ptr<ContactQueue> _listener;
    std::vector<std::unique_ptr<Body>> _bodies;
    std::vector<Contact> _pending;
    Vector2 _gravity{};
    float _accumulator = 0;
    std::uint64_t _stepCount = 0;

    friend class ContactQueue;
};

}  // namespace Engine
