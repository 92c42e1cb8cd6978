#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace {

// A float's bits (std::bit_cast, which the browser build's C++ library lacks).
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The bits of the block's largest |sample|. Without its sign a float's bits
// order as its value does (a NaN's above infinity's), so the block's peak is
// an integer max, which the compiler turns into vector code; a float max
// does not vectorise, since it must keep NaN's rules. Eight lanes in fixed
// steps, so it vectorises at -O2 too.
std::uint32_t PeakBits(const float* samples, std::size_t count) {
    constexpr std::size_t Lanes = 8;
    constexpr std::uint32_t NoSign = 0x7fffffffu;
    std::uint32_t lanes[Lanes] = {};
    std::size_t i = 0;
    for (; i + Lanes <= count; i += Lanes) {
        std::uint32_t bits[Lanes];
        std::memcpy(bits, samples + i, sizeof bits);
        for (std::size_t l = 0; l < Lanes; ++l) lanes[l] = std::max(lanes[l], bits[l] & NoSign);
    }
    std::uint32_t peak = 0;
    for (std::uint32_t lane : lanes) peak = std::max(peak, lane);
    for (; i < count; ++i) peak = std::max(peak, Bits(samples[i]) & NoSign);
    return peak;
}

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate, int channels, float thresholdDecibels, float releaseSeconds)
    : _channels(std::max(channels, 1)),
      _threshold(std::pow(10.0f, thresholdDecibels / 20.0f)),
      _release(releaseSeconds > 0 && sampleRate > 0
                   ? std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))
                   : 0.0f) {}

void PeakLimiter::Process(float* samples, std::size_t frames) {
    // Mostly the gain rests at 1 and the mix stays under the threshold: then
    // no frame changes, and one pass for the block's peak is all the work. A
    // NaN takes the block the long way, which leaves it as it is too.
    if (_gain == 1.0f &&
        PeakBits(samples, frames * static_cast<std::size_t>(_channels)) <= Bits(_threshold)) {
        return;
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
