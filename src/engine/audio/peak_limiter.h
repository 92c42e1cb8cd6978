// PeakLimiter: keeps the sum of the voices that sound at once under full
// scale, where a plain sum would clip (two effects at 0 dB already do). A
// frame below the threshold passes unchanged; a louder one pulls the gain
// down at once, so no sample ever leaves [-threshold, threshold], and the gain
// comes back up with the release time. Interleaved float frames, in place.
//
// One instance per output stream; it runs on whatever thread mixes the audio
// and is not shared.
#pragma once

#include <cstddef>

namespace Engine {

class PeakLimiter {
public:
    // Just under full scale: a single effect, mastered a hair below it, passes untouched.
    static constexpr float DefaultThresholdDecibels = -0.5f;
    static constexpr float DefaultReleaseSeconds = 0.12f;

    PeakLimiter(int sampleRate, int channels, float thresholdDecibels = DefaultThresholdDecibels,
                float releaseSeconds = DefaultReleaseSeconds);

    void Process(float* samples, std::size_t frames);

    float Threshold() const { return _threshold; }
    float Gain() const { return _gain; }  // applied to the last frame; 1: untouched

private:
    int _channels;
    float _threshold;
    float _release;  // per-frame factor by which the distance to the target gain shrinks
    float _gain = 1;
};

}  // namespace Engine
