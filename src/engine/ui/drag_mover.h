// DragMover: lets the player move the object by dragging it; the object
// follows the pointer's movement in canvas units from the drag's first step.
// It needs a graphic that takes pointer hits (an Image) on the object or a
// child. Drag handlers run in the input phase.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_component.h"

namespace Engine {

class DragMover : public SceneComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Bind(ClassBinder<DragMover>& b);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    bool Dragging() const { return _dragging; }

private:
    Vector2 _grabOffset{};  // object position minus pointer position, kept through the drag
    bool _dragging = false;
};

}  // namespace Engine
