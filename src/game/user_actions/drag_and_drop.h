// DragAndDrop: one user-interface item the player drags and drops.
//
// Pressing the item remembers where it is (world x, y) and its place among
// its siblings; a drag lifts it to the last sibling so it is drawn on top and
// puts its reference point under the pointer (no grab offset). On release two
// hit tests decide: the topmost element under the pointer is "the item" (the
// dragged object or its topmost hit child) and the one directly below it must
// be one of dropAreas. Only that second hit counts, so a drop area covered by
// anything else at the release point is missed.
//   over a drop area: the item stays where it was released, goes back to its
//                     place among its siblings, itemDroppedOverDropArea(item, area)
//   anywhere else:    it goes back to its pick-up x and y with z 0 and to its
//                     place, itemDroppedOutsideOfDropArea(item)
// Both report the topmost hit (nullptr when nothing is hit), which need not be
// the object carrying this component. Handlers run in the input phase, on the
// main thread.
#pragma once

#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "game/user_actions/base_actions.h"
#include "game/user_actions/data_events.h"

namespace Resources::Scripts::UserActions {

class DragAndDrop : public BaseActions,
                    public Engine::IPointerDownHandler,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    std::vector<Engine::ObjectRef> dropAreas;
    CompleteWithDataEvent itemDroppedOverDropArea;
    WrongWithDataEvent itemDroppedOutsideOfDropArea;

    static void Bind(Engine::ClassBinder<DragAndDrop>& b);

    // ---- pointer handlers, in the order a gesture calls them
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // ---- operations scene data may also connect
    // Remembers the pick-up place: sibling index and world x, y.
    void HoldObject();
    // Puts the item under the pointer; the event data is not read (may be nullptr).
    void DragObject(Engine::PointerEventData* eventData);
    // Judges the drop at the pointer and invokes one of the two events.
    void ReleaseObject();

    Engine::Vector2 OriginalPosition() const { return _originalPosition; }
    int HeldSiblingIndex() const { return _siblingIndex; }

private:
    // Bound as "DragObject" so that any event, with or without arguments, can call it.
    void DragObjectFromEvent() { DragObject(nullptr); }
    bool IsDropArea(const Engine::SceneObject* object) const;

    Engine::Vector2 _originalPosition{};
    int _siblingIndex = 0;
};

}  // namespace Resources::Scripts::UserActions
