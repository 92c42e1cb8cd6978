// Play scripts: plain text, one command a line, '#' starts a comment, and a
// word with spaces is written in double quotes.
//
//   wait S                   let S seconds of real (unscaled) game time pass (0 to 3600)
//   tap PATH                 press and release at the centre of the object at PATH
//   tap-at X Y               the same at a reference-canvas point (each -100000 to 100000)
//   drag FROM TO             press at FROM's centre, move in steps to TO's centre, release
//   drag-at X1 Y1 X2 Y2
//   drag-path X1 Y1 X2 Y2 [X Y ...]
//                            press at the first point, move along the points, release at the last
//                            (at most 200 points)
//   drag-path PATH X1 Y1 X2 Y2 [X Y ...]
//                            the same with the points as offsets from PATH's centre
//   drag-arc PATH RADIUS FROM TO
//                            press on the circle of RADIUS around PATH's centre at angle FROM
//                            (degrees, counter-clockwise from the right), move round to TO
//                            (below FROM: clockwise; beyond 360: more than a turn), release
//   hold PATH SECONDS        press at PATH's centre, keep it down SECONDS (0 to 3600), release
//   hold-at X Y SECONDS
//   scroll PATH NOTCHES      the mouse wheel over PATH's centre; NOTCHES > 0 turns it away (scrolls up)
//   type TEXT                the rest of the line, as typed text
//   key backspace|enter|escape|back|left|right|up|down
//                            back is the phone's back button; escape ends a text
//                            edit, or else means back too
//   screenshot FILE          save what the screen shows as PNG
//   dump-state FILE          write the scene, its objects and the preferences as JSON
//   quit
//
// Parsing checks the words and numbers; whether an object exists is known only
// when its command runs (script_runner.h). Any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/math.h"

namespace Engine {

struct ScriptCommand {
    enum class Kind {
        Wait, Tap, TapAt, Drag, DragAt, DragPath, DragArc, Hold, HoldAt, Scroll, Type, KeyPress, Screenshot, DumpState, Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;       // 1-based, in the script file
    float seconds = 0;  // wait, hold, hold-at; the notches of scroll
    std::string path;   // tap, drag (from), drag-path and drag-arc (the centre), hold, scroll, screenshot / dump-state (the file)
    std::string toPath; // drag
    Vector2 from{};     // tap-at, drag-at, hold-at
    Vector2 to{};       // drag-at
    std::vector<Vector2> points;  // drag-path
    float radius = 0;             // drag-arc
    float fromDegrees = 0;        // drag-arc
    float toDegrees = 0;          // drag-arc
    std::string text;   // type
    Key key = Key::Enter;
};

struct PlayScript {
    std::string name;  // the file, for messages
    std::vector<ScriptCommand> commands;
};

// Parses a whole script. On a bad line, returns false with "<name>:<line>: <what>" in error.
bool ParsePlayScript(std::string_view text, const std::string& name, PlayScript& out, std::string& error);
// Reads and parses a script file; a missing file or a folder is an error too.
bool LoadPlayScript(const std::string& file, PlayScript& out, std::string& error);

}  // namespace Engine
