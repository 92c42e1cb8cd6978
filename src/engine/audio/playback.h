// Playback: the timing of one playback on the frame clock (unscaled seconds).
// Both the source (for IsPlaying and Time) and the audio system (to end voices)
// hold one, so a source answers the same with or without an audio system.
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

struct Playback {
    double startedAt = 0;
    float length = 0;   // seconds of the clip
    bool loop = false;
    double pausedAt = -1;  // < 0: not paused
    double pausedFor = 0;  // seconds spent paused so far

    bool Paused() const { return pausedAt >= 0; }
    double Elapsed(double now) const { return (Paused() ? pausedAt : now) - startedAt - pausedFor; }
    // A non-looping clip ends in the first frame at or past its length.
    bool Ended(double now) const { return !loop && Elapsed(now) >= length; }
    float Position(double now) const {
        double e = std::max(0.0, Elapsed(now));
        if (length <= 0) return 0;
        if (loop) return static_cast<float>(std::fmod(e, static_cast<double>(length)));
        return static_cast<float>(std::min(e, static_cast<double>(length)));
    }
    void Pause(double now) {
        if (!Paused()) pausedAt = now;
    }
    void Resume(double now) {
        if (!Paused()) return;
        pausedFor += now - pausedAt;
        pausedAt = -1;
    }
};

}  // namespace Engine
