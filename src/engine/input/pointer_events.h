// The pointer event and the handler interfaces that components implement to
// receive pointer and key input. A component lists its SceneComponent base
// first and the interfaces after it (class Item : public SceneComponent,
// public IDragHandler), since scene-data listeners reach it through that base. PointerInput calls the handlers during the
// input phase of a frame, on the main thread; a handler may change the scene
// (destroy, reparent, load) and the dispatch copes with it.
#pragma once

#include <string>

#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"

namespace Engine {

// One pointer (the mouse, or the first touch) as the handlers see it. Positions
// are in reference-canvas coordinates (x right, y up).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // where the pointer is now
    Vector2 pressPosition{};  // where it went down
    Vector2 delta{};          // movement since the previous event
    ObjectRef pointerPressRaycast;    // topmost element under the press
    ObjectRef pointerCurrentRaycast;  // topmost element under the pointer now
    ObjectRef pointerPress;           // the element that took the press (down handler, else click handler)
    ObjectRef pointerDrag;            // the element that takes the drag, if any
    bool dragging = false;
    bool eligibleForClick = false;  // cleared when a drag moves the gesture to another element
    int clickCount = 0;             // 2 for a double tap
    double clickTime = 0;           // unscaled time of the last click
    Vector2 scrollDelta{};          // mouse wheel notches of this scroll event; y > 0 turned away from the player
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Told on the press, before any drag, by the element that would take a drag;
// a scroll view stops its fling here.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// The element under the pointer when a drag ends.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

// The mouse wheel over the element (bubbling to the first ancestor that takes it).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Back is the phone's back button; Escape means the same on a desktop unless
// a text field is being edited, which it then ends.
enum class Key { Backspace, Enter, Escape, Left, Right, Up, Down, Back };

// Typed text and editing keys go to the currently selected object, or to the
// text field that holds the keyboard when the selected object takes no keys;
// keys bubble to the first ancestor that takes them, so a group of buttons
// can steer among its members.
class IKeyInputHandler {
public:
    virtual ~IKeyInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(Key key) = 0;
};

// The back event: the back button, or Escape. It goes to the handlers of the
// loaded scenes topmost first (the reverse of drawing order: later siblings
// and their children before earlier ones, children before their parent)
// until one returns true; what "back" closes is the handler's business.
// Objects of a held level (a full-screen ad over it) are not asked.
class IBackHandler {
public:
    virtual ~IBackHandler() = default;
    virtual bool OnBack() = 0;
};

}  // namespace Engine
