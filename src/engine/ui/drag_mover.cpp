#include "engine/ui/drag_mover.h"

#include "engine/scene/scene_object.h"

namespace Engine {

void DragMover::Bind(ClassBinder<DragMover>&) {}

void DragMover::OnBeginDrag(PointerEventData& data) {
    // From where the press was, so that the threshold's travel is not lost.
    _grabOffset = Object()->Position().XY() - data.pressPosition;
    _dragging = true;
    OnDrag(data);
}

void DragMover::OnDrag(PointerEventData& data) {
    if (!_dragging) return;
    Vector3 p = Object()->Position();
    Vector2 target = data.position + _grabOffset;
    Object()->SetPosition({target.x, target.y, p.z});
}

void DragMover::OnEndDrag(PointerEventData&) { _dragging = false; }

}  // namespace Engine
