/*
 * Keeps one selection and one keyboard holder per runtime and tells objects when they gain or lose
 * the selection. Select changes the state first and then runs the handlers, while KeyboardTarget
 * combines both references to decide where keys go. The static calls do nothing or return null
 * when no runtime is current.
 */
#include "engine/ui/event_system.h"

#include <memory>

#include "engine/input/event_dispatch.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/runtime.h"

namespace Engine {

EventSystem* EventSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &Of(*runtime) : nullptr;
}

EventSystem& EventSystem::Of(Runtime& runtime) {
    if (EventSystem* e = runtime.Service<EventSystem>()) return *e;
    runtime.SetService(std::make_shared<EventSystem>(runtime));
    return *runtime.Service<EventSystem>();
}

SceneObject* EventSystem::CurrentSelected() {
    EventSystem* e = Current();
    return e ? e->Selected() : nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    if (EventSystem* e = Current()) e->Select(object);
}

void EventSystem::Select(SceneObject* object) {
    if (!IsAlive(object)) object = nullptr;
    if (object == _selected.Get()) return;
    // A deselect handler that selects something else would recurse; the
    // inner request wins and the outer one stops here.
    if (_selecting) {
        // Only the reference changes here; the outer call, still running, reads it after its
        // deselect handlers.
        _selected = object ? ObjectRef(SharedFromObject(object)) : ObjectRef();
        return;
    }
    _selecting = true;
    SceneObject* previous = _selected.Get();
    _selected = object ? ObjectRef(SharedFromObject(object)) : ObjectRef();
    if (previous) ExecuteOn<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Read again instead of using the argument. If A is selected, B is requested and A's deselect
    // handler asks for C, then C gets OnSelect and B gets no call.
    if (SceneObject* now = _selected.Get()) ExecuteOn<ISelectHandler>(now, [](ISelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

SceneObject* EventSystem::KeyboardTarget() const {
    // Keys bubble from the selected object, so one that an ancestor steers keeps them.
    SceneObject* selected = _selected.Get();
    // The search only answers whether keys would be taken; the selected object is returned, not
    // the ancestor that was found.
    if (FindHandlerTarget<IKeyInputHandler>(selected)) return selected;
    return _keyboardHolder.Get();
}

void EventSystem::SetKeyboardHolder(SceneObject* object) {
    _keyboardHolder = IsAlive(object) ? ObjectRef(SharedFromObject(object)) : ObjectRef();
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    Engine::RaycastAll(_runtime.Scenes(), data.position, results);
}

}  // namespace Engine
