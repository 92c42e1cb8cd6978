// The game's random numbers: uniform integers in a half-open range and floats
// in [0, 1). Unseeded (from std::random_device) unless Seed is called, which
// --seed N does so that a run can be replayed; a seed gives the same sequence
// on every platform and standard library.
// Main thread only.
#pragma once

#include <cstdint>

namespace Engine {

class Random {
public:
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1), in steps of 2^-24.
    static float Value();
    // Restarts the generator from this seed.
    static void Seed(uint64_t seed);
};

}  // namespace Engine
