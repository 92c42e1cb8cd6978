#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, float thresholdDecibels, float releaseSeconds)
    : _channels(std::max(channels, 1)),
      _threshold(std::pow(10.0f, thresholdDecibels / 20.0f)),
      _release(releaseSeconds > 0 && sampleRate > 0
                   ? std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))
                   : 0.0f) {}

void PeakLimiter::Process(float* samples, std::size_t frames) {
    // Mostly the gain rests at 1 and the mix stays under the threshold: then
    // no frame changes, and one pass for the block's peak (which vectorises)
    // is all the work.
    if (_gain == 1.0f) {
        const std::size_t count = frames * static_cast<std::size_t>(_channels);
        float peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
        if (peak <= _threshold) return;
    }
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(_channels);
        float peak = 0;
        for (int c = 0; c < _channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        const float target = peak > _threshold ? _threshold / peak : 1.0f;
        // Down at once, up slowly: the gain never exceeds what this frame allows.
        _gain = target < _gain ? target : target - (target - _gain) * _release;
        if (_gain < 1.0f) {
            for (int c = 0; c < _channels; ++c) frame[c] *= _gain;
        }
    }
}

}  // namespace Engine
