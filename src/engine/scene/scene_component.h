// SceneComponent: the base of every behaviour. The runtime calls, in order:
//   OnCreate   once, when its object is first active in a loaded scene; during a
//              scene load, every component of the scene is created before any starts
//   OnEnable   each time it becomes active and enabled (right after OnCreate the first time)
//   OnStart    once, at the start of the first frame after it was first enabled
//   OnFrame    every frame while active and enabled, after OnStart
//   OnTriggerContactBegin  when a 2D trigger contact of its object begins
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when its object is destroyed, if OnCreate ran
// The lifecycle methods are public only so the runtime can reach them; game
// code never calls them.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/routine.h"

namespace Engine {

class SceneObject;
class SceneManager;
struct ComponentType;

class SceneComponent : public std::enable_shared_from_this<SceneComponent> {
public:
    SceneComponent() = default;
    // A copy (made when a template object is cloned) takes the field values
    // only: it belongs to no object yet and has had no lifecycle call.
    SceneComponent(const SceneComponent& other) : std::enable_shared_from_this<SceneComponent>(), _enabled(other._enabled) {}
    SceneComponent& operator=(const SceneComponent&) = delete;
    virtual ~SceneComponent() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnTriggerContactBegin(SceneComponent& /*otherCollider*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    SceneObject* Object() const { return _object; }
    const ComponentType* Type() const { return _type; }
    const std::string& TypeName() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    template <typename T>
    T* GetComponent() const;  // on the same object

    // Runs the routine's first step now; see routine.h for the waits.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneBuilder;

    SceneObject* _object = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableCalled = false;  // OnEnable seen without a matching OnDisable
    bool _destroyed = false;
};

}  // namespace Engine
