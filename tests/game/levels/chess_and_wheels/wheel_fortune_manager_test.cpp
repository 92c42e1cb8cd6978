// The colour wheel: which name each planned turn gives, how often, and how
// the wheel slows down on the way, spun through its button by the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/levels/chess_and_wheels/wheel_fortune_manager.h"

namespace Resources::Scripts::Levels::Level85 {
namespace {

using Engine::Json;

// This is the middle of the Spin box that Open() places at 800, 100 with a size of 200 by 200, so
// both must move together.
constexpr Engine::Vector2 ButtonCentre{900, 200};

// A seed after which the wheel's first draw is k.
uint64_t SeedForSteps(int k) {
    // Trying a seed uses up its first draw, so the generator has already moved on when this
    // returns. The caller has to seed again with the result just before the spin.
    for (uint64_t seed = 1; seed < 10000; ++seed) {
        Engine::Random::Seed(seed);
        // The bounds are the wheel's own constants. The seed found here fits only as long as the
        // wheel's first draw asks for the same range.
        if (Engine::Random::Range(WheelFortuneManager::MinTurnSteps, WheelFortuneManager::MaxTurnSteps) == k) return seed;
    }
    // ADD_FAILURE marks the test as failed without returning. The fatal assertions can't be used
    // in a function that returns a value.
    ADD_FAILURE() << "expected a seed that draws k = " << k << ", got none";
    return 0;
}

class WheelFortuneTest : public Engine::UiTest {
protected:
    // Wires the button and the wheel both ways: the button's onClick starts the spin, and
    // spinWheelButton tells the wheel which object to hide.
    WheelFortuneManager& Open(const std::string& direction) {
        Json wheel = Engine::Box("Wheel", 100, 600, 500, 500,
                                 Json::array({Json{{"type", "WheelFortuneManager"},
                                                   {"direction", direction},
                                                   {"spinWheelButton", "/Canvas/Spin"}}}));
        Json button = Engine::Box("Spin", 800, 100, 200, 200,
                                  Json::array({Engine::ImageComponent(),
                                               Json{{"type", "Button"},
                                                    {"onClick", Json::array({Json{{"target", "/Canvas/Wheel"},
                                                                                  {"component", "WheelFortuneManager"},
                                                                                  {"op", "SpinWheelFortune"}}})}}}));
        Load(Engine::CanvasScene(Json::array({wheel, button})));
        return *h.Get<WheelFortuneManager>("/Canvas/Wheel");
    }
    float WheelAngle() { return h.Find("/Canvas/Wheel")->LocalEulerAngles().z; }
    // Steps until the spin has ended; false if it runs past a minute.
    bool StepUntilStopped(WheelFortuneManager& wheel) {
        // The frame limit keeps a wheel that never ends its spin from hanging the test. The return
        // value tells the two exits apart.
        for (int frame = 0; frame < 3600 && wheel.IsSpinning(); ++frame) h.Step();
        return !wheel.IsSpinning();
    }
};

// `k` counts steps of 60 degrees, and the colour follows from what is left after whole turns. For
// k = 23 the plan is 1380 degrees, which is 300 past three turns, so Orange; k = 20 and k = 26
// both leave 120, so Purple.
struct TurnCase {
    int k;
    const char* direction;
    const char* color;
};

class WheelResult : public WheelFortuneTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WheelResult, TheNameComesFromThePlannedTurnAndOnlyAtTheEnd) {
    const TurnCase& c = GetParam();
    WheelFortuneManager& wheel = Open(c.direction);
    // Seeding comes after the scene is loaded and directly before the tap, so that the spin's draw
    // is the first one from this seed.
    Engine::Random::Seed(SeedForSteps(c.k));
    Tap(ButtonCentre);
    ASSERT_TRUE(wheel.IsSpinning());
    EXPECT_FLOAT_EQ(wheel.PlannedTurn(), 60.0f * static_cast<float>(c.k));
    EXPECT_FALSE(h.Find("/Canvas/Spin")->ActiveSelf()) << "the spin hides its button";

    // Even the shortest plan here, 1200 degrees, takes over 3 seconds at the top speed of 360
    // degrees a second, so the wheel is still turning after 2.
    h.StepSeconds(2);
    EXPECT_EQ(wheel.currentlyPickedColor, "") << "no name while the wheel turns";
    ASSERT_TRUE(StepUntilStopped(wheel));
    EXPECT_EQ(wheel.currentlyPickedColor, c.color);

    // The wheel shows the turn in its direction, at most one frame's step past the plan.
    float sign = std::string(c.direction) == "Clockwise" ? -1.0f : 1.0f;
    // The angle is compared with the whole plan, so it has to be the running total, such as -1200
    // for a clockwise k = 20, and not a value wrapped into one turn.
    float shown = WheelAngle() * sign;
    EXPECT_GE(shown, wheel.PlannedTurn() - 0.01f);
    // The wheel ends at 180 degrees a second, so one frame can overshoot by at most 180 times the
    // frame time.
    EXPECT_LE(shown, wheel.PlannedTurn() + 180.0f * Engine::Harness::FrameTime + 0.01f);

    h.StepSeconds(1);
    EXPECT_EQ(wheel.currentlyPickedColor, c.color) << "the name holds after the spin";
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, WheelResult,
    ::testing::Values(TurnCase{20, "Clockwise", "Purple"}, TurnCase{21, "Clockwise", "Yellow"},
                      TurnCase{22, "Clockwise", "Green"}, TurnCase{23, "Clockwise", "Orange"},
                      TurnCase{24, "Clockwise", "Red"}, TurnCase{25, "Clockwise", "Blue"},
                      TurnCase{26, "Clockwise", "Purple"}, TurnCase{25, "CounterClockwise", "Blue"},
                      TurnCase{21, "CounterClockwise", "Yellow"}),
    [](const ::testing::TestParamInfo<TurnCase>& p) {
        return std::string(p.param.direction) + "K" + std::to_string(p.param.k);
    });

TEST(WheelFortuneColor, TurnsOffTheTableGiveNoName) {
    EXPECT_EQ(WheelFortuneManager::ColorForTurn(0), "Red");
    EXPECT_EQ(WheelFortuneManager::ColorForTurn(300), "Orange");
    EXPECT_EQ(WheelFortuneManager::ColorForTurn(30), "");
    // Half a degree beside Purple's 1200 already gives no name: turns are matched exactly, not
    // rounded to the nearest field.
    EXPECT_EQ(WheelFortuneManager::ColorForTurn(1200.5f), "");
}

TEST(WheelFortuneColor, PurpleComesTwiceAsOftenAsEachOtherColour) {
    Engine::Random::Seed(42);
    // With 70000 draws the expected counts are round: 20000 for Purple and 10000 for each other
    // name, with 5 percent of slack.
    constexpr int Draws = 70000;
    std::map<std::string, int> counts;
    for (int i = 0; i < Draws; ++i) {
        counts[std::string(WheelFortuneManager::ColorForTurn(WheelFortuneManager::DrawTotalTurn()))]++;
    }
    // A draw without a name would add an entry under the empty string, making seven entries here.
    ASSERT_EQ(counts.size(), 6u) << "every draw lands on one of the six names";
    for (const auto& [name, n] : counts) {
        double expected = Draws * (name == "Purple" ? 2.0 / 7.0 : 1.0 / 7.0);
        EXPECT_NEAR(n, expected, 0.05 * expected) << name;
    }
}

// With k = 26 the plan is 1560 degrees, so the drops are due after 520 and 1040 degrees.
TEST_F(WheelFortuneTest, SlowsByAQuarterAfterAThirdAndAgainAfterTwoThirds) {
    WheelFortuneManager& wheel = Open("Clockwise");
    Engine::Random::Seed(SeedForSteps(26));
    Tap(ButtonCentre);
    const float t = wheel.PlannedTurn();
    std::vector<int> speeds;
    while (wheel.IsSpinning()) {
        // Read before the step, because the speed of a frame is chosen from the turn made up to
        // its start.
        float before = wheel.TurnedSoFar();
        h.Step();
        // The frame that ends the spin is left out of the comparison; the final speed is checked
        // after the loop.
        if (!wheel.IsSpinning()) break;
        int expected = before > 2 * t / 3 ? 180 : before > t / 3 ? 270 : 360;
        // The second drop is never made in the frame of the first.
        if (before > 2 * t / 3 && speeds.back() == 360) expected = 270;
        ASSERT_EQ(wheel.CurrentSpeed(), expected) << "at " << before << " of " << t << " degrees";
        speeds.push_back(wheel.CurrentSpeed());
        ASSERT_LE(speeds.size(), 3600u);
    }
    EXPECT_EQ(wheel.CurrentSpeed(), 180);
    EXPECT_EQ(speeds.front(), 360);
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level85
