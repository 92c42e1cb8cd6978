// PointerInput: the one path by which the mouse, touches and keys reach the
// user interface. A platform backend, or a play script, queues events at any
// time on the main thread; the runtime's input phase turns them, in order,
// into handler calls (pointer_events.h):
//
//   press    pointer-down on the topmost element (bubbling to the first
//            ancestor with the handler); the drag candidate is told too
//   move     once the pressed pointer is farther than DragThreshold from the
//            press: begin-drag, then drag on that and every later move
//   release  pointer-up to the pressed element, then the click if the
//            release is over the element that took the press, then the drop
//            on the element under the pointer, then end-drag
//   scroll   the mouse wheel, to the topmost element under the pointer that
//            takes it (bubbling), a scroll view as a rule
//   back     the back key, or Escape while no text field is being edited, to
//            the back handlers (pointer_events.h)
//
// Only one pointer is followed (the mouse, or the first touch). A drag taken
// by another element than the pressed one (a scroll view behind a button)
// cancels the press: the button gets its pointer-up and no click.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/runtime.h"
#include "engine/ui/raycaster.h"

namespace Engine {

class PointerInput : public FrameSystem {
public:
    // Canvas units the pressed pointer must move before a drag begins: about
    // 1% of the canvas width, enough to absorb the wobble of a tapping finger.
    static constexpr float DragThreshold = 10;
    // Two presses on the same element within this many seconds make a double tap.
    static constexpr double MultiClickTime = 0.3;

    explicit PointerInput(Runtime& runtime) : _runtime(runtime) {}
    ~PointerInput() override;

    // Makes the runtime's pointer input (a service and a frame system), or returns it.
    static PointerInput& Install(Runtime& runtime);
    // The current runtime's pointer input, if installed.
    static PointerInput* Current();

    // ---- queueing (positions in canvas coordinates)
    void QueueDown(Vector2 canvasPos);
    void QueueMove(Vector2 canvasPos);
    void QueueUp(Vector2 canvasPos);
    void QueueText(std::string utf8);
    void QueueKey(Key key);
    // Wheel notches at a point; y > 0 is the wheel turned away from the player (scroll up).
    void QueueScroll(Vector2 canvasPos, Vector2 notches);

    // ---- state, as of the last event dispatched
    Vector2 Position() const { return _data.position; }
    // The same point in window pixels, through the main camera.
    Vector2 ScreenPosition() const;
    bool IsPressed() const { return _pressed; }
    const PointerEventData& Data() const { return _data; }

    void OnInput() override;

private:
    enum class Kind { Down, Move, Up, Text, KeyPress, Scroll };
    struct Event {
        Kind kind;
        Vector2 position{};
        std::string text;
        Key key = Key::Enter;
        Vector2 notches{};
    };

    void Press(Vector2 p);
    void Move(Vector2 p);
    void Release(Vector2 p);
    void Text(const std::string& utf8);
    void KeyPress(Key key);
    void Back();
    void Scroll(Vector2 p, Vector2 notches);
    SceneObject* TopmostAt(Vector2 p);

    Runtime& _runtime;
    std::vector<Event> _queue;
    std::vector<RaycastResult> _hits;
    PointerEventData _data;
    ObjectRef _lastClicked;
    bool _pressed = false;
};

}  // namespace Engine
