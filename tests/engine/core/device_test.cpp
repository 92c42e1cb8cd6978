/*
 * Checks the screen height and density that Device keeps for the whole process: the starting
 * values, a valid change, and bad values that must be refused with an error line. The fixture
 * writes 1920 and 440 back after each test, the same values the first test expects at the start,
 * so the order of tests doesn't matter.
 */
#include "engine/core/device.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/case_name.h"

namespace Engine {
namespace {

class DeviceTest : public testing::Test {
protected:
    void TearDown() override { Device::SetScreen(1920, 440.0f); }
};

TEST_F(DeviceTest, StartsAsATallPhoneScreenAndTakesTheRealOne) {
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_FLOAT_EQ(Device::Dpi(), 440.0f);
    Device::SetScreen(800, 160.0f);
    EXPECT_EQ(Device::ScreenHeight(), 800);
    EXPECT_FLOAT_EQ(Device::Dpi(), 160.0f);
}

struct BadScreen {
    const char* name;
    int height;
    float dpi;
};

class DeviceRejectTest : public DeviceTest, public testing::WithParamInterface<BadScreen> {};

TEST_P(DeviceRejectTest, KeepsTheOldScreenAndLogs) {
    // Differs from the starting screen, so a refusal that reset to the defaults would fail too.
    Device::SetScreen(800, 160.0f);
    LogCapture log;
    Device::SetScreen(GetParam().height, GetParam().dpi);
    EXPECT_EQ(Device::ScreenHeight(), 800);
    EXPECT_FLOAT_EQ(Device::Dpi(), 160.0f);
    EXPECT_TRUE(log.AnyErrorContains("Device::SetScreen")) << "expected an error line";
}

// NaN needs its own row because it compares false with everything, so a test for dpi <= 0 would
// let it through.
INSTANTIATE_TEST_SUITE_P(NotPositive, DeviceRejectTest,
                         testing::Values(BadScreen{"ZeroHeight", 0, 160.0f}, BadScreen{"NegativeHeight", -800, 160.0f},
                                         BadScreen{"ZeroDpi", 800, 0.0f}, BadScreen{"NegativeDpi", 800, -1.0f},
                                         BadScreen{"NanDpi", 800, std::nanf("")}),
                         CaseName());

}  // namespace
}  // namespace Engine
