// EventSystem: the user interface's shared state for one runtime: the
// currently selected object (the button, slider or field pressed last) and
// the hit test in the form game code asks for it. Kept as a runtime service,
// made on first use. Main thread only.
#pragma once

#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/raycaster.h"

namespace Engine {

class Runtime;
class SceneObject;

// Told when the object becomes, or stops being, the selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    explicit EventSystem(Runtime& runtime) : _runtime(runtime) {}

    // The current runtime's event system; nullptr without a runtime.
    static EventSystem* Current();
    static EventSystem& Of(Runtime& runtime);

    // On the current runtime; none without one.
    static SceneObject* CurrentSelected();
    static void SetSelected(SceneObject* object);

    SceneObject* Selected() const { return _selected.Get(); }
    // Deselects the previous object first; selecting the selected object again does nothing.
    void Select(SceneObject* object);

    // Where typed text and keys go: the selected object when it or an
    // ancestor takes keys, else the keyboard holder (a scene's only text field holds it, so the
    // buttons pressed around it do not take the keyboard away).
    SceneObject* KeyboardTarget() const;
    SceneObject* KeyboardHolder() const { return _keyboardHolder.Get(); }
    void SetKeyboardHolder(SceneObject* object);

    // Every element under the event's position, topmost first (see raycaster.h).
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

private:
    Runtime& _runtime;
    ObjectRef _selected;
    ObjectRef _keyboardHolder;
    bool _selecting = false;
};

}  // namespace Engine
