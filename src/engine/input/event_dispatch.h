// Finding and calling handler interfaces on scene objects. Every active,
// enabled component of an object that implements the interface receives the
// call; bubbling walks up to the first ancestor that has such a component, as
// usual for UI toolkits. Safe while handlers change the scene: the receivers
// are collected (and kept alive) before the first call.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

template <typename Handler>
bool HasHandler(const SceneObject* object) {
    if (!IsAlive(object) || !object->ActiveInHierarchy()) return false;
    for (const auto& c : object->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The object itself or its nearest ancestor that has the handler, else nullptr.
template <typename Handler>
SceneObject* FindHandlerTarget(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        if (HasHandler<Handler>(o)) return o;
    }
    return nullptr;
}

// Calls fn(handler) on every handler of the object; false when it had none.
template <typename Handler, typename Fn>
bool ExecuteOn(SceneObject* object, Fn&& fn) {
    if (!HasHandler<Handler>(object)) return false;
    std::vector<std::shared_ptr<SceneComponent>> receivers;
    for (const auto& c : object->Components()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) receivers.push_back(c);
    }
    for (const auto& c : receivers) {
        if (c->IsActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c.get()));
    }
    return true;
}

// Bubbles from object to the first ancestor with the handler and calls it
// there; returns the object that handled it, or nullptr.
template <typename Handler, typename Fn>
SceneObject* ExecuteHierarchy(SceneObject* object, Fn&& fn) {
    SceneObject* target = FindHandlerTarget<Handler>(object);
    if (target) ExecuteOn<Handler>(target, std::forward<Fn>(fn));
    return target;
}

}  // namespace Engine
