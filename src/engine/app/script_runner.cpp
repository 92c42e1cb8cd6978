/*
 * Turns script commands into pointer, key and file actions spread over frames. The free functions
 * cut a gesture into closures, which the runner keeps in a queue and runs one per frame. Each
 * input phase first drains that queue, then sits out a pending wait, and only then reads further
 * commands, going on through them until one leaves steps or a wait behind. A failed command or a
 * requested quit ends the script for good, and later input phases do nothing.
 */
#include "engine/app/script_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/app/state_dump.h"
#include "engine/ui/pointer_input.h"
#include "engine/render/render_backend.h"

namespace Engine {
namespace {
constexpr float DegToRad = 3.14159265f / 180.0f;
}  // namespace

// The steps keep a raw pointer to the input, so it must outlive the queue.
void AddTap(GestureSteps& steps, PointerInput& pointer, Vector2 at) {
    PointerInput* p = &pointer;
    steps.push_back([p, at] { p->QueueDown(at); });
    steps.push_back([p, at] { p->QueueUp(at); });
}

void AddDrag(GestureSteps& steps, PointerInput& pointer, Vector2 from, Vector2 to) {
    PointerInput* p = &pointer;
    steps.push_back([p, from] { p->QueueDown(from); });
    // Starts at 1 because the press already covers the start point. From (0,0) to (80,0) the moves
    // land on x = 10, 20 and so on to 80, so a drag takes ten steps with its press and release.
    for (int i = 1; i <= ScriptRunner::DragSteps; ++i) {
        Vector2 at = Lerp(from, to, static_cast<float>(i) / ScriptRunner::DragSteps);
        steps.push_back([p, at] { p->QueueMove(at); });
    }
    steps.push_back([p, to] { p->QueueUp(to); });
}

// An empty list adds no steps; a single point gives a press and a release with no move between.
void AddPathDrag(GestureSteps& steps, PointerInput& pointer, const std::vector<Vector2>& points) {
    if (points.empty()) return;
    PointerInput* p = &pointer;
    const Vector2 first = points.front(), last = points.back();
    steps.push_back([p, first] { p->QueueDown(first); });
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Vector2 a = points[k - 1], b = points[k];
        // Rounding up keeps a move within PathStepLength: a segment of 50 units gets 3 moves. The
        // minimum of 1 keeps two equal points from dividing by zero below.
        const int n = std::max(1, static_cast<int>(std::ceil((b - a).Length() / ScriptRunner::PathStepLength)));
        for (int i = 1; i <= n; ++i) {
            Vector2 at = Lerp(a, b, static_cast<float>(i) / n);
            steps.push_back([p, at] { p->QueueMove(at); });
        }
    }
    steps.push_back([p, last] { p->QueueUp(last); });
}

// Both end angles are included, so n steps give n + 1 points. A sweep from 90 to 78 degrees is
// -12, which makes 3 steps of -4 and 4 points; the sign of the sweep sets the direction.
std::vector<Vector2> ArcPoints(Vector2 centre, float radius, float fromDegrees, float toDegrees) {
    const float sweep = toDegrees - fromDegrees;
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / ScriptRunner::ArcStepDegrees)));
    std::vector<Vector2> points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = (fromDegrees + sweep * static_cast<float>(i) / n) * DegToRad;
        points.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

Vector2 TouchPoint(const SceneObject& object) {
    if (!object.HasRect()) return object.Position().XY();
    Vector2 min, max;
    object.WorldRect(min, max);
    return (min + max) * 0.5f;
}

ScriptRunner::ScriptRunner(Runtime& runtime, PointerInput& pointer, ScreenshotTaker* screenshots, PlayScript script)
    : _runtime(runtime), _pointer(pointer), _screenshots(screenshots), _script(std::move(script)) {}

void ScriptRunner::OnInput() {
    if (_finished) return;
    // Queued steps come before the wait, since a hold's press is itself a step and sets the wait
    // when it runs.
    if (!_steps.empty()) {
        auto step = std::move(_steps.front());
        _steps.pop_front();
        step();
        return;
    }
    if (_waitUntil >= 0) {
        // A little slack, so that a sum of frame times lands on the wait's end.
        if (_runtime.Clock().unscaledTime + 1e-6 < _waitUntil) return;
        _waitUntil = -1;
        if (_afterWait) {
            // Moved out and cleared before the call, so that a later plain wait does not release
            // the pointer again.
            auto release = std::move(_afterWait);
            _afterWait = nullptr;
            release();
            return;
        }
    }
    Advance();
}

void ScriptRunner::Advance() {
    while (_next < _script.commands.size()) {
        const ScriptCommand& command = _script.commands[_next++];
        if (!Start(command)) {
            _finished = true;
            _runtime.Quit();
            return;
        }
        // A quit command reports success, so it is caught here, before the commands after it can
        // run.
        if (_runtime.QuitRequested()) {
            _finished = true;
            return;
        }
        // The first step runs in the frame that reads the command; the rest are left to later
        // input phases.
        if (!_steps.empty()) {
            auto step = std::move(_steps.front());
            _steps.pop_front();
            step();
            return;
        }
        if (_waitUntil >= 0) return;
    }
    // Reached in the frame after a closing gesture's last step, or at once for an empty script.
    _finished = true;
    Log::Debug("Play script " + _script.name + " finished");
    if (_quitAtEnd) _runtime.Quit();
}

// Returns false only after Fail has recorded the reason. Objects are located here, once, so a
// gesture does not follow one that moves while it runs.
bool ScriptRunner::Start(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            _waitUntil = _runtime.Clock().unscaledTime + c.seconds;
            return true;
        case Kind::Tap:
        case Kind::TapAt: {
            Vector2 at = c.from;
            if (c.kind == Kind::Tap && !Centre(c, c.path, at)) return false;
            AddTap(_steps, _pointer, at);
            return true;
        }
        case Kind::Drag:
        case Kind::DragAt: {
            Vector2 from = c.from, to = c.to;
            if (c.kind == Kind::Drag && (!Centre(c, c.path, from) || !Centre(c, c.toPath, to))) return false;
            AddDrag(_steps, _pointer, from, to);
            return true;
        }
        case Kind::DragPath: {
            Vector2 origin{};
            // With a path the points are offsets from that object's touch point; without one they
            // are canvas coordinates.
            if (!c.path.empty() && !Centre(c, c.path, origin)) return false;
            std::vector<Vector2> points = c.points;
            for (Vector2& p : points) p = p + origin;
            AddPathDrag(_steps, _pointer, points);
            return true;
        }
        case Kind::DragArc: {
            Vector2 centre;
            if (!Centre(c, c.path, centre)) return false;
            AddPathDrag(_steps, _pointer, ArcPoints(centre, c.radius, c.fromDegrees, c.toDegrees));
            return true;
        }
        case Kind::Hold:
        case Kind::HoldAt: {
            Vector2 at = c.from;
            if (c.kind == Kind::Hold && !Centre(c, c.path, at)) return false;
            PointerInput* p = &_pointer;
            const double seconds = c.seconds;
            // The release goes into _afterWait instead of the queue, because queued steps run on
            // the next frame without looking at the wait.
            _steps.push_back([this, p, at, seconds] {
                p->QueueDown(at);
                _waitUntil = _runtime.Clock().unscaledTime + seconds;
                _afterWait = [p, at] { p->QueueUp(at); };
            });
            return true;
        }
        case Kind::Scroll: {
            Vector2 at;
            if (!Centre(c, c.path, at)) return false;
            // A scroll command carries its wheel notches in the seconds field.
            const float notches = c.seconds;
            PointerInput* pointer = &_pointer;
            _steps.push_back([pointer, at, notches] { pointer->QueueScroll(at, {0, notches}); });
            return true;
        }
        // Leaves neither a step nor a wait, so Advance goes straight on to the next command in the
        // same frame.
        case Kind::Type:
            _pointer.QueueText(c.text);
            return true;
        case Kind::KeyPress:
            _pointer.QueueKey(c.key);
            return true;
        case Kind::Screenshot: {
            // This text is reported when there is no screenshot taker; otherwise SaveScreenshot is
            // given the string for its own error.
            std::string error = "no screen to take a screenshot of";
            if (!_screenshots || !_screenshots->SaveScreenshot(c.path, error)) {
                Fail(c, error);
                return false;
            }
            Log::Debug("Screenshot " + c.path);
            return true;
        }
        case Kind::DumpState: {
            std::string error;
            if (!WriteStateDump(_runtime, c.path, error)) {
                Fail(c, error);
                return false;
            }
            return true;
        }
        case Kind::Quit:
            _runtime.Quit();
            return true;
    }
    return true;
}

// Writes out only on success; on failure the error is already recorded, so callers just return
// false.
bool ScriptRunner::Centre(const ScriptCommand& command, const std::string& path, Vector2& out) {
    SceneObject* object = _runtime.Scenes().FindByPath(path);
    if (!object) {
        Fail(command, "no object at " + path);
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        Fail(command, "the object at " + path + " is inactive");
        return false;
    }
    out = TouchPoint(*object);
    return true;
}

// A non-empty _error is what makes Failed() true; stopping the script is left to Advance.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& what) {
    _error = _script.name + ":" + std::to_string(command.line) + ": " + what;
    Log::Error(_error);
}

}  // namespace Engine
