/*
 * Carries one item through a gesture: the press saves its place, the drag raises and moves it, and
 * the release judges the drop and raises one of two events. HoldObject has to run before
 * ReleaseObject, which restores the sibling index and, on a miss, the position from what was
 * saved.
 */
#include "game/user_actions/drag_and_drop.h"

#include "engine/ui/pointer_input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"

namespace Resources::Scripts::UserActions {

void DragAndDrop::Bind(Engine::ClassBinder<DragAndDrop>& b) {
    b.Field("dropAreas", &DragAndDrop::dropAreas)
        .Field("itemDroppedOverDropArea", &DragAndDrop::itemDroppedOverDropArea)
        .Field("itemDroppedOutsideOfDropArea", &DragAndDrop::itemDroppedOutsideOfDropArea)
        .Operation("HoldObject", &DragAndDrop::HoldObject)
        .Operation("DragObject", &DragAndDrop::DragObjectFromEvent)
        .Operation("ReleaseObject", &DragAndDrop::ReleaseObject);
}

void DragAndDrop::OnPointerDown(Engine::PointerEventData&) { HoldObject(); }

// The press has already saved the sibling index; saving it after this call would record the last
// place instead.
void DragAndDrop::OnBeginDrag(Engine::PointerEventData&) { Object()->SetAsLastSibling(); }

void DragAndDrop::OnDrag(Engine::PointerEventData& eventData) { DragObject(&eventData); }

void DragAndDrop::OnEndDrag(Engine::PointerEventData&) { ReleaseObject(); }

void DragAndDrop::HoldObject() {
    Engine::SceneObject* self = Object();
    _siblingIndex = self->SiblingIndex();
    _originalPosition = self->Position().XY();
}

void DragAndDrop::DragObject(Engine::PointerEventData*) {
    Engine::PointerInput* pointer = Engine::PointerInput::Current();
    Engine::Camera* camera = Engine::Camera::Main();
    // Without a pointer or a main camera the item stays where it is.
    if (!pointer || !camera) return;
    Engine::SceneObject* self = Object();
    Engine::Vector2 screen = pointer->ScreenPosition();
    Engine::Vector3 world = camera->ScreenToWorld(Engine::Vector3{screen.x, screen.y, 0});
    self->SetPosition({world.x, world.y, self->Position().z});
}

void DragAndDrop::ReleaseObject() {
    // Both hit tests run before the sibling index is restored, while the raised item is still on
    // top.
    Engine::SceneObject* item = GetObjectUnderMouse(0);
    Engine::SceneObject* area = GetObjectUnderMouse(1);
    Engine::SceneObject* self = Object();
    if (area && IsDropArea(area)) {
        self->SetSiblingIndex(_siblingIndex);
        itemDroppedOverDropArea.Invoke(item, area);
        return;
    }
    self->SetPosition({_originalPosition.x, _originalPosition.y, 0});
    self->SetSiblingIndex(_siblingIndex);
    itemDroppedOutsideOfDropArea.Invoke(item);
}

bool DragAndDrop::IsDropArea(const Engine::SceneObject* object) const {
    for (const Engine::ObjectRef& ref : dropAreas) {
        // The caller has ruled out a null area, so a reference that resolves to nothing cannot
        // match here.
        if (ref.Get() == object) return true;
    }
    return false;
}

}  // namespace Resources::Scripts::UserActions
