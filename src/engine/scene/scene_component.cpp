/*
 * Links a component to the scene its object is in. Enabled changes are reported to the scene
 * manager, and timed routines go to the runtime's scheduler with the component as their owner.
 * Without an object in a scene, a start is refused, a stop does nothing and the enabled flag is
 * merely stored.
 */
#include "engine/scene/scene_component.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace Engine {

const std::string& SceneComponent::TypeName() const {
    static const std::string unregistered = "(unregistered component)";
    return _type ? _type->name : unregistered;
}

void SceneComponent::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_object && _object->Scene()) {
        _object->Scene()->NoteChange();
        _object->Scene()->OnComponentEnabledChanged(*this);
    }
}

bool SceneComponent::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object && _object->ActiveInHierarchy();
}

// Returns 0 both on refusal and when the routine ends in its first step. The enabled flag is not
// checked, so a disabled component on an active object can start one.
RoutineId SceneComponent::StartRoutine(Routine routine) {
    if (!_object || !_object->Scene()) {
        Log::Error(TypeName() + ": a timed routine needs the component to be in a scene");
        return 0;
    }
    // A destroyed component lives on only until the frame ends; its routine would not.
    if (_destroyed) {
        Log::Error(TypeName() + " on " + _object->Path() + ": cannot start a timed routine on a destroyed component");
        return 0;
    }
    if (!_object->ActiveInHierarchy()) {
        Log::Error(TypeName() + " on " + _object->Path() + ": cannot start a timed routine on an inactive object");
        return 0;
    }
    return _object->Scene()->GetRuntime().Routines().Start(this, std::move(routine));
}

void SceneComponent::StopRoutine(RoutineId id) {
    if (_object && _object->Scene() && id) _object->Scene()->GetRuntime().Routines().Stop(id);
}

// A routine that calls this on itself runs on to its next wait before its frame is destroyed.
void SceneComponent::StopAllRoutines() {
    if (_object && _object->Scene()) _object->Scene()->GetRuntime().Routines().StopAll(this);
}

// False with free unset means the whole object was handed to Destroy, not just this component.
bool SceneComponent::ClaimPersistentObject(bool free) {
    SceneManager* scenes = _object ? _object->Scene() : nullptr;
    if (!scenes) return false;
    if (!free) {
        scenes->Destroy(_object);
        return false;
    }
    scenes->MarkPersistent(_object);
    return true;
}

}  // namespace Engine
