/*
 * Calls the operation a scene-data listener names, on its target object or on the first live
 * component there of the named type. It returns without a call or a log line when the target, the
 * operation or the component is missing.
 */
#include "engine/scene/scene_event.h"

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void InvokeDataListener(const DataListener& listener, const std::vector<Value>& eventArgs) {
    SceneObject* target = listener.target.Get();
    if (!target || !listener.op) return;
    void* self = nullptr;
    if (listener.component == "SceneObject") {
        self = target;
    } else {
        for (const auto& c : target->Components()) {
            if (!c->IsDestroyed() && c->Type() && c->Type()->IsA(listener.component)) {
                self = static_cast<SceneComponent*>(c.get());
                break;
            }
        }
    }
    if (!self) return;  // the target lost its component; nothing to call
    std::vector<Value> args;
    // A constant replaces the event's arguments; without one, an operation of arity 0 gets an
    // empty list.
    if (listener.argument) args.push_back(*listener.argument);
    else if (listener.op->arity > 0) args = eventArgs;
    if (!listener.op->invoke(self, args)) {
        Log::Error("Listener " + target->Path() + " " + listener.component + "." + listener.operation +
                   listener.op->signature + " got arguments it cannot take");
    }
}

}  // namespace Engine
