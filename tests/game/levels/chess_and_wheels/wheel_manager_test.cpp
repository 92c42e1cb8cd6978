// The physics wheel of level 12 as the game runs it: the launch singletons on
// the silent audio backend, the real scene, and the spin button tapped
// through the pointer path.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/levels/chess_and_wheels/wheel_arrow_manager.h"
#include "game/levels/chess_and_wheels/wheel_manager.h"
#include "game/user_actions/probe.h"
#include "support/launch.h"

namespace Resources::Scripts::Levels::Level85 {
namespace {

constexpr const char* WheelPath = "/Canvas/LevelElementsPanel/WoodenWheel/Wheel";
constexpr const char* ArrowPath = "/Canvas/LevelElementsPanel/WoodenWheel/Arrow";
constexpr const char* SpinPath = "/Canvas/LevelElementsPanel/WoodenWheel/SpinButton";
constexpr const char* AnswersPath = "/Canvas/LevelElementsPanel/WoodenWheel/Answers";

// Runs the wheel under the real launch sequence, so the audio service and its silent backend exist
// before a scene is loaded. A test then loads either the shipped level through OpenLevel() or a
// small scene of its own.
class PhysicsWheelTest : public Engine::LaunchTest {
protected:
    void SetUp() override { Launch(); }
    void OpenLevel() {
        std::ifstream file(Engine::ContentDir() / "scenes" / "level_12.json");
        std::stringstream text;
        text << file.rdbuf();
        Engine::LoadReport report = h.LoadText(text.str(), "Level12", 12);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        h.Step();
        wheel = h.Get<WheelManager>(WheelPath);
        body = h.Get<Engine::Rigidbody2D>(WheelPath);
        arrow = h.Get<WheelArrowManager>(ArrowPath);
        ASSERT_TRUE(wheel && body && arrow);
    }
    void TapSpin() { h.Tap(SpinPath); }
    // The cast holds only while the launch runs on the silent backend. The count goes on from
    // whatever was started before, so tests compare it with a reading taken earlier.
    int SoundsStarted() {
        return static_cast<Engine::SilentAudioBackend&>(h.GetRuntime().Service<Engine::AudioSystem>()->Backend())
            .StartCount();
    }
    // Clockwise turning lowers this angle, and it keeps counting past a full turn.
    float Angle() { return h.Find(WheelPath)->LocalEulerAngles().z; }

    // These are set by OpenLevel() and stay null in a test that loads its own scene.
    WheelManager* wheel = nullptr;
    Engine::Rigidbody2D* body = nullptr;
    WheelArrowManager* arrow = nullptr;
};

TEST_F(PhysicsWheelTest, OneClockwiseImpulseThenAHardStopAfterThreeOrFourSeconds) {
    OpenLevel();
    // A second at rest shows that no click comes from the wheel settling. It also makes the click
    // count zero at the moment the sounds are counted.
    h.StepSeconds(1);
    EXPECT_EQ(arrow->ClickCount(), 0) << "the wheel rests with no peg under the arrow";
    const float restAngle = Angle();
    const int soundsBefore = SoundsStarted();

    TapSpin();
    // Torque and delay are drawn by the wheel, so the test accepts either value and reads the
    // drawn delay back for its timing. A negative torque is clockwise.
    EXPECT_TRUE(wheel->LastTorque() == -3 || wheel->LastTorque() == -4) << "got " << wheel->LastTorque();
    EXPECT_TRUE(wheel->LastStopDelay() == 3 || wheel->LastStopDelay() == 4) << "got " << wheel->LastStopDelay();
    EXPECT_LT(body->AngularVelocity(), -180) << "the impulse turns the wheel clockwise, briskly";
    Engine::Button* spin = h.Get<Engine::Button>(SpinPath);
    EXPECT_FALSE(spin->interactable);
    EXPECT_TRUE(spin->Object()->ActiveInHierarchy()) << "the button stays in sight";
    EXPECT_FALSE(h.Find(AnswersPath)->ActiveSelf());

    // The two steps bracket the stop: with a delay of 3 seconds the wheel is looked at after 2.9
    // and again after 3.1.
    h.StepSeconds(wheel->LastStopDelay() - 0.1);
    EXPECT_LT(body->AngularVelocity(), 0) << "still turning just before the stop";
    EXPECT_FALSE(h.Find(AnswersPath)->ActiveSelf());
    h.StepSeconds(0.2);
    EXPECT_NEAR(body->AngularVelocity(), 0, 1e-3f);
    EXPECT_TRUE(h.Find(AnswersPath)->ActiveSelf()) << "wheelStopped shows the answers";

    // Every peg that passed the arrow clicked once, and each click sounded.
    const float turned = restAngle - Angle();
    EXPECT_GT(turned, 360) << "more than a full turn";
    // One peg passes every 22.5 degrees, sixteen to a turn, so 900 degrees would give 40 clicks.
    // The slack of one covers where between two pegs the wheel started and stopped.
    EXPECT_NEAR(arrow->ClickCount(), turned / 22.5f, 1.0f);
    // This also holds the tap itself to silence, since any sound besides the clicks would break
    // the equality.
    EXPECT_EQ(SoundsStarted() - soundsBefore, arrow->ClickCount());

    const float stoppedAt = Angle();
    const int clicks = arrow->ClickCount();
    h.StepSeconds(2);
    EXPECT_FLOAT_EQ(Angle(), stoppedAt);
    EXPECT_EQ(arrow->ClickCount(), clicks);
    // The button is still in sight and the tap reaches its place, so only its cleared
    // `interactable` keeps the wheel from getting a second impulse.
    TapSpin();
    EXPECT_NEAR(body->AngularVelocity(), 0, 1e-3f) << "a non-interactable button spins nothing";
}

TEST_F(PhysicsWheelTest, TheArrowClicksOncePerContactWhateverEntersIt) {
    // The trigger lets the ball pass through the arrow, and without gravity it flies level, so its
    // place follows from speed and time alone.
    Engine::LoadReport report = h.LoadText(R"({"objects": [
      {"name": "Arrow", "position": [500, 500, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [20, 40]}, {"type": "WheelArrowManager"}]},
      {"name": "Ball", "position": [300, 500, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 10}]}]})",
                                           "Arrow", 1);
    ASSERT_TRUE(report.faults.empty()) << report.faults.front();
    h.Step();
    WheelArrowManager* lone = h.Get<WheelArrowManager>("/Arrow");
    const int soundsBefore = SoundsStarted();
    // From x 300 at 400 units a second the ball is at 400 after 0.25 seconds, short of the arrow
    // at 500, and at 600 after 0.75, clear of it.
    h.Get<Engine::Rigidbody2D>("/Ball")->SetVelocity({400, 0});
    h.StepSeconds(0.25);
    EXPECT_EQ(lone->ClickCount(), 0);
    h.StepSeconds(0.5);
    EXPECT_EQ(lone->ClickCount(), 1) << "one contact while the ball passes";
    // Turned round at 600, the ball is back at 360 after 0.6 seconds, having crossed the arrow a
    // second time.
    h.Get<Engine::Rigidbody2D>("/Ball")->SetVelocity({-400, 0});
    h.StepSeconds(0.6);
    EXPECT_EQ(lone->ClickCount(), 2) << "and one more on the way back";
    EXPECT_EQ(SoundsStarted() - soundsBefore, 2);
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level85
