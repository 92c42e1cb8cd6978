// The frame log (--frame-log FILE): one line per frame with its start, the
// time its work took and the time the present took, all in milliseconds on the
// monotonic clock, so a benchmark can read a run's figures from the run itself.
// Parts that do costly work in a frame (a scene load, an asset decode) note it;
// a frame whose work passes SlowFrameMs gets one warning line naming what it
// did. The last line holds the process's peak memory and CPU time.
//
//   # frame start_ms work_ms present_ms [overdraw]
//   frame 1 1234.567 12.300 0.800 1.84
//   first-present 1247.667
//   scene-load frame 3 Levels/level_01.json
//   warning frame 3: work 41.2 ms: scene load Levels/level_01.json, texture decode ui/button
//   cpu 2234.567 640 120 98304 97000  (every 60th frame: now_ms user_ms system_ms maxrss_kb rss_kb)
//   startup 1180.250 96 window  (start-up steps before the first frame: when each ended, CPU ms so far)
//   end frames 812 maxrss_kb 98304 user_ms 640 system_ms 120
//
// Overdraw is the pixels a drawn frame filled over the pixels of the output
// (1: every pixel once); a frame that drew nothing has no such column.
// Every call is cheap while no log is open (one test of a flag). Main thread
// only, but Note() may come from any thread (it is counted in the frame it lands in).
#pragma once

#include <string>
#include <string_view>

namespace Engine::FrameTrace {

constexpr double SlowFrameMs = 33.0;

// Opens the log (truncating it); false with a reason when it cannot be written.
bool Open(const std::string& file, std::string& error);
// Writes the end line and closes the log; nothing when none is open.
void Close();
bool Enabled();

void BeginFrame();
void EndFrame();
// Around the call that shows the frame; the first one also writes first-present.
void BeginPresent();
void EndPresent();
// What the current frame is doing that may cost, e.g. "texture decode ui/button".
void Note(std::string_view what);
// A scene load in the current frame (noted, and named on a line of its own).
void SceneLoad(std::string_view file);
// The current frame was drawn, filling `filled` pixels of an output of `output` pixels.
void Drawn(double filled, double output);

// The end of a start-up step ("fonts", "window"), so the time before the
// first frame can be told apart.
void Startup(std::string_view step);

// Milliseconds on the clock the log uses (CLOCK_MONOTONIC).
double NowMs();

}  // namespace Engine::FrameTrace
