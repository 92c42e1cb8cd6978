/*
 * Turns pointer handler calls into the four bound scene events, with one flag shared between them
 * to tell a plain click from the release of a drag.
 */
#include "game/user_actions/advanced_event_trigger_detection.h"

namespace AnswerDetection::UserGestureDetection {

void AdvancedEventTriggerDetection::Bind(Engine::ClassBinder<AdvancedEventTriggerDetection>& b) {
    b.Field("clicked", &AdvancedEventTriggerDetection::clicked)
        .Field("beginDrag", &AdvancedEventTriggerDetection::beginDrag)
        .Field("drag", &AdvancedEventTriggerDetection::drag)
        .Field("endDrag", &AdvancedEventTriggerDetection::endDrag);
}

void AdvancedEventTriggerDetection::OnDisable() { _userIsDraggingObject = false; }

void AdvancedEventTriggerDetection::OnBeginDrag(Engine::PointerEventData& eventData) {
    // Set before the event goes out, so a beginDrag listener that asks UserIsDraggingObject
    // already gets true.
    _userIsDraggingObject = true;
    beginDrag.Invoke(&eventData);
}

void AdvancedEventTriggerDetection::OnDrag(Engine::PointerEventData& eventData) { drag.Invoke(&eventData); }

void AdvancedEventTriggerDetection::OnEndDrag(Engine::PointerEventData& eventData) {
    endDrag.Invoke(&eventData);
    // Cleared last, so endDrag listeners still see the drag as running.
    _userIsDraggingObject = false;
}

void AdvancedEventTriggerDetection::OnPointerClick(Engine::PointerEventData& eventData) {
    if (!_userIsDraggingObject) clicked.Invoke(&eventData);
}

}  // namespace AnswerDetection::UserGestureDetection
