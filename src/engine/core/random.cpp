#include "engine/core/random.h"

#include <limits>
#include <random>

namespace Engine {
namespace {

std::mt19937_64& Generator() {
    // mt19937_64's output is fixed by the standard; the distributions are not,
    // so the reductions below are our own.
    static std::mt19937_64 generator{[] {
        std::random_device device;
        return (uint64_t{device()} << 32) ^ uint64_t{device()};
    }()};
    return generator;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Computed in 64 bits: the span of [INT_MIN, INT_MAX) does not fit an int.
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
    // Reject the lowest (2^64 mod span) outputs so every residue is equally likely.
    const uint64_t threshold = (std::numeric_limits<uint64_t>::max() - span + 1) % span;
    uint64_t draw = Generator()();
    while (draw < threshold) {
        draw = Generator()();
    }
    return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(Generator()() >> 40) * (1.0f / 16777216.0f);
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

}  // namespace Engine
