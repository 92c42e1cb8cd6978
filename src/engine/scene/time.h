// Frame time as the game reads it. Scaled time is what timed routines and
// animations use; the game never changes the scale, but the runtime keeps the
// two apart so that a pause or slow motion would not need new code.
#pragma once

#include <cstdint>

namespace Engine {

struct FrameTime {
    float deltaTime = 0;          // scaled seconds since the previous frame
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since the runtime began, at this frame
    double unscaledTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

// Static access for components: the time of the runtime that is stepping.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Now();
    static double UnscaledNow();
    static std::uint64_t FrameCount();
};

}  // namespace Engine
