#include "game/user_actions/base_actions.h"

#include "engine/ui/pointer_input.h"
#include "engine/ui/event_system.h"

namespace Resources::Scripts::UserActions {

void BaseActions::Bind(Engine::ClassBinder<BaseActions>&) {}

Engine::SceneObject* BaseActions::GetObjectUnderMouse(int index) {
    _hitObjects.clear();
    Engine::PointerInput* pointer = Engine::PointerInput::Current();
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!pointer || !events) return nullptr;

    // The hit test works in canvas units, where the pointer input keeps the
    // pointer's position (its screen pixels mapped through the main camera).
    Engine::PointerEventData data;
    data.pointerId = pointer->Data().pointerId;
    data.position = pointer->Position();
    events->RaycastAll(data, _hitObjects);

    if (index < 0 || static_cast<std::size_t>(index) >= _hitObjects.size()) return nullptr;
    return _hitObjects[static_cast<std::size_t>(index)].object;
}

}  // namespace Resources::Scripts::UserActions
