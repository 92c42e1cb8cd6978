// Rigidbody2D: puts its scene object into the 2D simulation. The body exists
// while the component is active and enabled (made in OnEnable, gone in
// OnDisable); the colliders on its object and on children without a body of
// their own become its fixtures.
//
// The fields are read when the body is made; after a change at run time call
// ApplySettings(). The operations act on the live body and do nothing while
// there is none. Angles are degrees, counter-clockwise positive (the scene's
// z rotation); velocities are canvas units per second.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_component.h"

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<RigidbodyType2D> {
    static std::span<const std::pair<std::string_view, RigidbodyType2D>> Values() {
        static constexpr std::array<std::pair<std::string_view, RigidbodyType2D>, 3> values{{
            {"Dynamic", RigidbodyType2D::Dynamic},
            {"Kinematic", RigidbodyType2D::Kinematic},
            {"Static", RigidbodyType2D::Static},
        }};
        return values;
    }
};

template <>
struct EnumNames<ForceMode2D> {
    static std::span<const std::pair<std::string_view, ForceMode2D>> Values() {
        static constexpr std::array<std::pair<std::string_view, ForceMode2D>, 2> values{{
            {"Force", ForceMode2D::Force},
            {"Impulse", ForceMode2D::Impulse},
        }};
        return values;
    }
};

class Rigidbody2D : public SceneComponent {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;            // kilograms, spread over the colliders' areas
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool fixedRotation = false;
    // Pins the body to its place: it can only turn about its own origin (a wheel).
    bool freezePosition = false;

    static void Bind(ClassBinder<Rigidbody2D>& b);

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    void OnEnable() override;
    void OnDisable() override;

    // ---- operations
    // Force: acts for the next simulation step. Impulse: changes the angular
    // velocity at once by torque / rotational inertia.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void AddTorqueImpulse(float torque) { AddTorque(torque, ForceMode2D::Impulse); }
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    void ApplySettings();

    // ---- state
    bool HasBody() const { return _body != nullptr; }
    // The body's world angle in degrees as the simulation has it (it reaches the
    // object after the step); 0 without a body.
    float Rotation() const;
    PhysicsWorld::Body* GetBody() const { return _body; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    PhysicsWorld::Body* _body = nullptr;
};

}  // namespace Engine
