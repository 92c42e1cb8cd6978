// Shared pieces of the physics tests: a harness fixture and a component that
// records the trigger contacts its object hears of.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/component_registry.h"
#include "support/harness.h"

namespace Engine {

class ContactProbe : public SceneComponent {
public:
    std::vector<std::string> others;  // object names of the other side, in order

    void OnTriggerContactBegin(SceneComponent& otherCollider) override {
        others.push_back(otherCollider.Object()->Name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Global().Register<ContactProbe>("ContactProbe"); }

    PhysicsWorld& World() { return PhysicsWorld::Of(h.GetRuntime()); }
    // Look-ups that end the test with the missing path instead of crashing.
    template <typename T>
    T& Get(std::string_view path) {
        return Need(h.Get<T>(path), path);
    }
    Rigidbody2D& Body(std::string_view path) { return Get<Rigidbody2D>(path); }
    SceneObject& Obj(std::string_view path) { return Need(h.Find(path), path); }

    Harness h;

private:
    template <typename T>
    static T& Need(T* p, std::string_view path) {
        if (!p) throw std::runtime_error("expected something at " + std::string(path) + ", got nothing");
        return *p;
    }
};

}  // namespace Engine
