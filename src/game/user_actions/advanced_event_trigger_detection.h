// AdvancedEventTriggerDetection: passes the pointer gestures on its object to
// scene events, each with the pointer event as delivered.
//
// The release that ends a drag over the pressed object also produces a click,
// and the pointer input reports that click before the end of the drag; the
// flag set at the begin of the drag and cleared after endDrag swallows it, so
// a drag never raises `clicked`. Disabling the component mid-drag clears the
// flag too: that drag's end never arrives here, and the next tap must still
// count as a click. Handlers run in the input phase, on the main thread.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "game/user_actions/data_events.h"

namespace AnswerDetection::UserGestureDetection {

class AdvancedEventTriggerDetection : public Engine::SceneComponent,
                                      public Engine::IPointerClickHandler,
                                      public Engine::IBeginDragHandler,
                                      public Engine::IDragHandler,
                                      public Engine::IEndDragHandler {
public:
    UserGestureComplete clicked;    // a click that does not end a drag
    UserGestureComplete beginDrag;
    UserGestureComplete drag;       // every drag move
    UserGestureComplete endDrag;

    static void Bind(Engine::ClassBinder<AdvancedEventTriggerDetection>& b);

    void OnDisable() override;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    bool UserIsDraggingObject() const { return _userIsDraggingObject; }

private:
    bool _userIsDraggingObject = false;
};

}  // namespace AnswerDetection::UserGestureDetection
