// Frames that change nothing allocate nothing. A program of its own, since
// the allocation counter replaces operator new for the whole program.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/allocations/allocation_counter.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

TEST(FrameAllocations, WorkPostedEveryFrameReusesTheQueue) {
    Runtime runtime;
    int ran = 0;
    // Posted again from itself, as the ad network's tick is; the capture fits
    // the function's own storage, so only the queue could allocate.
    std::function<void()> tick;
    tick = [&] {
        ++ran;
        runtime.Post([&tick] { tick(); });
    };
    runtime.Post([&tick] { tick(); });
    for (int i = 0; i < 5; ++i) runtime.Step(1.0f / 60);  // warm-up
    int allocations = AllocationsIn([&] {
        for (int i = 0; i < 60; ++i) runtime.Step(1.0f / 60);
    });
    EXPECT_EQ(ran, 65);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace Engine
