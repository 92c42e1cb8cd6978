/*
 * Turns queued pointer, text and key events into handler calls during the input phase. The queue
 * methods only append; OnInput takes the batch and finishes one event before starting the next.
 * Press, Move and Release share _data, which carries a gesture from press to release: the pressed
 * object, the drag candidate and whether a click is still possible. Objects are held there as
 * references and read again after handlers have run, since a handler may destroy them. Text and
 * keys need no hit test: they go to the event system's keyboard target or, for back, to the back
 * handlers.
 */
#include "engine/ui/pointer_input.h"

#include <memory>

#include "engine/input/event_dispatch.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"

namespace Engine {

namespace {
ObjectRef RefTo(SceneObject* object) { return IsAlive(object) ? ObjectRef(SharedFromObject(object)) : ObjectRef(); }

// Whether the keys go to a text field in the middle of an edit.
bool EditingText(SceneObject* keyboardTarget) {
    // Looks at the object that would handle the key, not just the target itself; a handler without
    // an InputField, or with an unfocused one, counts as not editing.
    SceneObject* target = FindHandlerTarget<IKeyInputHandler>(keyboardTarget);
    auto* field = target ? target->GetComponent<InputField>() : nullptr;
    return field && field->Focused();
}
}  // namespace

PointerInput::~PointerInput() = default;

PointerInput& PointerInput::Install(Runtime& runtime) {
    // A repeated call must not add a second system, or events would be split over two queues.
    if (PointerInput* p = runtime.Service<PointerInput>()) return *p;
    auto input = std::make_shared<PointerInput>(runtime);
    runtime.SetService(input);
    runtime.AddSystem(input.get(), SystemOrder::PointerInput);
    return *input;
}

PointerInput* PointerInput::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Service<PointerInput>() : nullptr;
}

// Key::Enter only fills the slot here: OnInput reads the key for KeyPress events alone.
void PointerInput::QueueDown(Vector2 canvasPos) { _queue.push_back({Kind::Down, canvasPos, {}, Key::Enter}); }
void PointerInput::QueueMove(Vector2 canvasPos) { _queue.push_back({Kind::Move, canvasPos, {}, Key::Enter}); }
void PointerInput::QueueUp(Vector2 canvasPos) { _queue.push_back({Kind::Up, canvasPos, {}, Key::Enter}); }
void PointerInput::QueueText(std::string utf8) { _queue.push_back({Kind::Text, {}, std::move(utf8), Key::Enter}); }
void PointerInput::QueueKey(Key key) { _queue.push_back({Kind::KeyPress, {}, {}, key}); }
void PointerInput::QueueScroll(Vector2 canvasPos, Vector2 notches) {
    _queue.push_back({Kind::Scroll, canvasPos, {}, Key::Enter, notches});
}

Vector2 PointerInput::ScreenPosition() const {
    Camera* camera = Camera::Main();
    // Without a main camera the canvas position is returned unconverted.
    return camera ? camera->WorldToScreen(_data.position) : _data.position;
}

void PointerInput::OnInput() {
    if (_queue.empty()) return;
    // Handlers may queue more (a script reacting to a click): those wait for the next frame.
    std::vector<Event> events;
    events.swap(_queue);
    // Looping over a local vector also keeps a handler that queues an event from invalidating the
    // iteration.
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Down: Press(e.position); break;
            case Kind::Move: Move(e.position); break;
            case Kind::Up: Release(e.position); break;
            case Kind::Text: Text(e.text); break;
            case Kind::KeyPress: KeyPress(e.key); break;
            case Kind::Scroll: Scroll(e.position, e.notches); break;
        }
    }
}

SceneObject* PointerInput::TopmostAt(Vector2 p) {
    RaycastAll(_runtime.Scenes(), p, _hits);
    return _hits.empty() ? nullptr : _hits.front().object;
}

void PointerInput::Press(Vector2 p) {
    // A press without a release (a lost touch) ends the old gesture first.
    if (_pressed) Release(_data.position);

    // Tested after the old gesture has ended, because its handlers may have changed the scene.
    SceneObject* hit = TopmostAt(p);
    _data.position = p;
    _data.pressPosition = p;
    _data.delta = {0, 0};
    _data.pointerPressRaycast = RefTo(hit);
    _data.pointerCurrentRaycast = RefTo(hit);
    _data.dragging = false;
    _data.eligibleForClick = true;
    _pressed = true;

    // Pressing anything that cannot be selected clears the selection.
    EventSystem& events = EventSystem::Of(_runtime);
    // This also clears the selection when a different selectable is pressed, and keeps it when the
    // press lands on the selected object's own handler.
    if (FindHandlerTarget<ISelectHandler>(hit) != events.Selected()) events.Select(nullptr);

    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    // An element that handles clicks but not pointer-down still has to count as pressed, or
    // Release would never click it.
    if (!pressed) pressed = FindHandlerTarget<IPointerClickHandler>(hit);

    double now = _runtime.Clock().unscaledTime;
    // Time runs from press to press: after a click pressed at 10.0 s, a press at 10.2 s gives
    // clickCount 2, and one at 10.6 s starts again at 1. _lastClicked is set only by a completed
    // click.
    if (pressed && pressed == _lastClicked.Get() && now - _data.clickTime < MultiClickTime) ++_data.clickCount;
    else _data.clickCount = 1;
    _data.clickTime = now;

    _data.pointerPress = RefTo(pressed);
    _data.pointerDrag = RefTo(FindHandlerTarget<IDragHandler>(hit));
    if (SceneObject* drag = _data.pointerDrag.Get()) {
        ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(_data);
        });
    }
}

void PointerInput::Move(Vector2 p) {
    // Must come before the position is overwritten: delta is the step since the last event, not
    // since the press.
    _data.delta = p - _data.position;
    _data.position = p;
    _data.pointerCurrentRaycast = RefTo(TopmostAt(p));
    if (!_pressed) return;

    SceneObject* drag = _data.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point with a strict comparison: pressed at x 100, a move to 110 is
    // still a tap and one to 111 begins the drag.
    if (!_data.dragging && (p - _data.pressPosition).Length() > DragThreshold) {
        // The drag moves the gesture to another element: the press is over.
        if (SceneObject* pressed = _data.pointerPress.Get(); pressed && pressed != drag) {
            ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            // Clearing both keeps Release from sending this element a second pointer-up or a
            // click.
            _data.eligibleForClick = false;
            _data.pointerPress.Reset();
        }
        _data.dragging = true;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    }
    // The move that begins the drag is also its first drag step.
    drag = _data.pointerDrag.Get();
    // The reference was read again because OnBeginDrag may have destroyed the object.
    if (_data.dragging && drag) {
        ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
    }
}

void PointerInput::Release(Vector2 p) {
    // A release with no press behind it counts as plain movement.
    if (!_pressed) {
        Move(p);
        return;
    }
    // Passing through Move first gives the drag its last step at the release point; a drag may
    // even begin here.
    if (p != _data.position) Move(p);
    SceneObject* hit = TopmostAt(p);
    _data.pointerCurrentRaycast = RefTo(hit);
    _pressed = false;

    SceneObject* pressed = _data.pointerPress.Get();
    if (pressed) ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });

    // Read again: if the pointer-up handler destroyed the element, no click follows.
    pressed = _data.pointerPress.Get();
    SceneObject* clickTarget = FindHandlerTarget<IPointerClickHandler>(hit);
    if (pressed && _data.eligibleForClick && pressed == clickTarget) {
        _lastClicked = RefTo(pressed);
        ExecuteOn<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    } else {
        _data.clickCount = 0;
    }

    if (_data.dragging) {
        // The drop goes out before end-drag and before the references are reset, so the drop
        // handler can still find the dragged object in _data.
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(_data); });
        if (SceneObject* drag = _data.pointerDrag.Get()) {
            ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
        }
    }
    _data.dragging = false;
    _data.eligibleForClick = false;
    _data.pointerPress.Reset();
    _data.pointerDrag.Reset();
}

void PointerInput::Text(const std::string& utf8) {
    SceneObject* selected = EventSystem::Of(_runtime).KeyboardTarget();
    // Under a full-screen ad the level's field keeps what it had.
    if (selected && _runtime.IsHeld(*selected)) return;
    // Text is offered to the target alone, whereas KeyPress lets a key climb to an ancestor.
    ExecuteOn<IKeyInputHandler>(selected, [&](IKeyInputHandler& h) { h.OnTextInput(utf8); });
}

void PointerInput::KeyPress(Key key) {
    SceneObject* selected = EventSystem::Of(_runtime).KeyboardTarget();
    // The first Escape therefore ends an edit and the next one goes back. Back comes before the
    // held check below because it skips held objects itself.
    if (key == Key::Back || (key == Key::Escape && !EditingText(selected))) {
        Back();
        return;
    }
    if (selected && _runtime.IsHeld(*selected)) return;
    ExecuteHierarchy<IKeyInputHandler>(selected, [&](IKeyInputHandler& h) { h.OnKey(key); });
}

void PointerInput::Back() {
    // Collected in drawing order first: a handler may close, destroy or load.
    std::vector<std::shared_ptr<SceneComponent>> handlers;
    _runtime.Scenes().ForEachObject(
        [&](SceneObject& object) {
            if (!object.ActiveInHierarchy() || _runtime.IsHeld(object)) return;
            // Copying the shared pointers keeps each component alive even if an earlier handler
            // destroys its object.
            for (const auto& c : object.Components()) {
                if (c->IsActiveAndEnabled() && dynamic_cast<IBackHandler*>(c.get())) handlers.push_back(c);
            }
        },
        false);
    // Reversed, children come before their parent and later siblings before earlier ones.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // Checked again because an earlier handler may have disabled this one. The first OnBack to
        // return true ends the search.
        if ((*it)->IsActiveAndEnabled() && dynamic_cast<IBackHandler*>(it->get())->OnBack()) return;
    }
}

void PointerInput::Scroll(Vector2 p, Vector2 notches) {
    // The wheel moves the pointer too (the mouse is where it turns), but leaves a press alone.
    if (!_pressed) Move(p);
    // Working on a copy keeps the wheel's position and notches out of a gesture in progress.
    PointerEventData data = _data;
    data.position = p;
    data.scrollDelta = notches;
    ExecuteHierarchy<IScrollHandler>(TopmostAt(p), [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace Engine
