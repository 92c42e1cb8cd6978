// ScriptRunner: plays a parsed play script inside the frame loop. It is a
// FrameSystem whose input phase runs before the pointer input's (add it
// first), so the presses it queues are dispatched in the same frame.
//
// Timing, in unscaled game time, which a held level clock does not stop: a
// tap presses in one frame and releases in the next; a drag presses, moves in
// DragSteps frames to the target (the first step already past the drag
// threshold when the distance allows) and releases in the frame after; wait
// resumes in the first frame at or after its end. A drag-path (and a
// drag-arc, made into a path of points at most ArcStepDegrees apart) presses
// at the first point, moves in steps of at most PathStepLength canvas units
// through every point, one step a frame, and releases at the last. A hold
// presses in one frame, releases in the first frame at or after its time is
// up, and the script goes on in the frame after that.
// A scroll turns the wheel in one frame; screenshot, dump-state, type, key
// and quit take no frame of their own.
// A command that names a missing or inactive object, or a file that cannot
// be written, stops the script with "<script>:<line>: <what>" in the error log
// and asks the runtime to quit. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/play_script.h"
#include "engine/scene/runtime.h"

namespace Engine {

class PointerInput;
class SceneObject;
class ScreenshotTaker;

// The gestures of play scripts and the soak, as one step a frame: a tap presses
// and releases; a drag presses, moves in DragSteps steps and releases.
using GestureSteps = std::deque<std::function<void()>>;
void AddTap(GestureSteps& steps, PointerInput& pointer, Vector2 at);
void AddDrag(GestureSteps& steps, PointerInput& pointer, Vector2 from, Vector2 to);
void AddPathDrag(GestureSteps& steps, PointerInput& pointer, const std::vector<Vector2>& points);
// The points of an arc around centre, from one angle to the other (degrees, counter-clockwise).
std::vector<Vector2> ArcPoints(Vector2 centre, float radius, float fromDegrees, float toDegrees);
// Where a finger touches an object: its rectangle's centre, or its position.
Vector2 TouchPoint(const SceneObject& object);

class ScriptRunner : public FrameSystem {
public:
    static constexpr int DragSteps = 8;
    static constexpr float PathStepLength = 20;
    static constexpr float ArcStepDegrees = 5;

    // screenshots may be nullptr: screenshot commands then fail.
    ScriptRunner(Runtime& runtime, PointerInput& pointer, ScreenshotTaker* screenshots, PlayScript script);

    // With quitAtEnd the runtime is asked to quit when the last command has run.
    void SetQuitAtEnd(bool quitAtEnd) { _quitAtEnd = quitAtEnd; }

    void OnInput() override;

    bool Finished() const { return _finished; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    // Runs commands until one needs a later frame; false once the script is over.
    void Advance();
    bool Start(const ScriptCommand& command);
    bool Centre(const ScriptCommand& command, const std::string& path, Vector2& out);
    void Fail(const ScriptCommand& command, const std::string& what);

    Runtime& _runtime;
    PointerInput& _pointer;
    ScreenshotTaker* _screenshots;
    PlayScript _script;
    std::size_t _next = 0;
    GestureSteps _steps;  // one per frame, for the running gesture
    double _waitUntil = -1;
    std::function<void()> _afterWait;  // a hold's release
    bool _quitAtEnd = false;
    bool _finished = false;
    std::string _error;
};

}  // namespace Engine
