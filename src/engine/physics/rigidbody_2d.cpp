/*
 * Connects the scene component to its simulated body. Enabling registers it with the physics world
 * of its object's runtime, and disabling takes it out again. The world, a friend class, manages
 * the two private pointers that the rest relies on: calls that touch the body test `_body`, while
 * removal and settings go through `_world`. Getters return zero when there is no body. Degrees and
 * canvas units are converted here to the radians and meters Box2D works in.
 */
#include "engine/physics/rigidbody_2d.h"

#include <numbers>

#include "engine/scene/scene_object.h"

namespace Engine {
namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void Rigidbody2D::Bind(ClassBinder<Rigidbody2D>& b) {
    b.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation)
        .Field("freezePosition", &Rigidbody2D::freezePosition)
        .Operation("AddTorqueImpulse", &Rigidbody2D::AddTorqueImpulse)
        .Operation("SetAngularVelocity", &Rigidbody2D::SetAngularVelocity)
        .Operation("ApplySettings", &Rigidbody2D::ApplySettings);
}

// A copy (a cloned template) has the fields only; its body comes with OnEnable.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : SceneComponent(other),
      bodyType(other.bodyType),
      mass(other.mass),
      linearDrag(other.linearDrag),
      angularDrag(other.angularDrag),
      gravityScale(other.gravityScale),
      fixedRotation(other.fixedRotation),
      freezePosition(other.freezePosition) {}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*Object())) world->AddRigidbody(*this);
}

// Uses the stored world instead of looking it up again; it is null if enabling found no world.
void Rigidbody2D::OnDisable() {
    if (_world) _world->RemoveRigidbody(*this);
}

// The `true` arguments wake a sleeping body, which would otherwise ignore the torque.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body) return;
    if (mode == ForceMode2D::Impulse) _body->body->ApplyAngularImpulse(torque, true);
    else _body->body->ApplyTorque(torque, true);
}

float Rigidbody2D::AngularVelocity() const { return _body ? _body->body->GetAngularVelocity() * RadToDeg : 0; }

// Box2D takes radians: 180 degrees per second becomes about 3.14.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_body) _body->body->SetAngularVelocity(degreesPerSecond * DegToRad);
}

Vector2 Rigidbody2D::Velocity() const {
    return _body ? PhysicsWorld::ToCanvas(_body->body->GetLinearVelocity()) : Vector2{};
}

// With 100 canvas units to a meter, (250, 0) is set as 2.5 m/s.
void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (_body) _body->body->SetLinearVelocity(PhysicsWorld::ToMeters(velocity));
}

void Rigidbody2D::ApplySettings() {
    if (_world) _world->ApplySettings(*this);
}

// Box2D does not wrap angles, so two full turns from 0 read 720.
float Rigidbody2D::Rotation() const { return _body ? _body->body->GetAngle() * RadToDeg : 0; }

}  // namespace Engine
