/*
 * Checks rigid bodies against hand-computed motion and follows their life alongside scene objects.
 * Each test loads a small JSON scene, steps the harness by frames or seconds, and compares the
 * components, the scene objects and the world's counters with the expected values. Scene lengths
 * are pixels and angles are degrees, while Box2D works in metres and radians, so the formulas
 * convert between them. Data flows both ways: simulated motion is written to the objects, and
 * transforms set by code are carried to the bodies.
 */
#include <cmath>
#include <numbers>

#include "physics_fixture.h"
#include "support/case_name.h"

namespace Engine {
namespace {

// Torque over inertia gives radians per second, while the component reports degrees.
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// ---- a wheel pinned in place, spun by a torque impulse

struct WheelCase {
    const char* name;
    const char* collider;   // component JSON
    float mass;
    float inertia;          // kg m^2 about the centre, for that shape and mass
};

// Takes its parameter through WithParamInterface because PhysicsTest already derives from
// testing::Test; TestWithParam would add a second Test base.
class WheelSpin : public PhysicsTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelSpin, ImpulseSpinsByInverseInertiaThenDragSlowsItAndZeroStopsIt) {
    const WheelCase& c = GetParam();
    // The case supplies the mass inside the Rigidbody2D entry and the whole collider entry after
    // it, so `collider` must be one complete JSON object.
    h.LoadText(std::string(R"({"objects": [{"name": "Wheel", "position": [300, 500, 0], "components": [
        {"type": "Rigidbody2D", "freezePosition": true, "angularDrag": 0.5, "mass": )") +
               std::to_string(c.mass) + "}, " + c.collider + "]}]}");
    h.Step();
    Rigidbody2D* wheel = &Body("/Wheel");
    ASSERT_TRUE(wheel->HasBody());

    wheel->AddTorque(-4, ForceMode2D::Impulse);
    // An impulse changes the spin at once, so it is read without a step in between. For the disc,
    // -4 / 2 = -2 rad/s, about -114.6 degrees a second.
    float expected = -4 / c.inertia * RadToDeg;
    EXPECT_NEAR(wheel->AngularVelocity(), expected, 1e-3f * std::fabs(expected));

    h.Step(60);
    SceneObject* object = &Obj("/Wheel");
    float angle = object->EulerAngles().z;
    EXPECT_LT(angle, -20) << "negative torque turns clockwise";
    EXPECT_NEAR(angle, wheel->Rotation(), 1e-3f) << "the object shows the body's turn";
    // Box2D's damping: w *= 1 / (1 + h * drag) each 1/60 s step.
    float decayed = expected * std::pow(1.0f / (1.0f + 0.5f / 60.0f), 60.0f);
    // Sixty steps at drag 0.5 leave about 0.61 of the spin, so the disc ends near -69.7 degrees a
    // second.
    EXPECT_NEAR(wheel->AngularVelocity(), decayed, 0.01f * std::fabs(decayed));
    EXPECT_NEAR(object->Position().x, 300, 0.5f) << "a pinned wheel only turns";
    EXPECT_NEAR(object->Position().y, 500, 0.5f);

    wheel->SetAngularVelocity(0);
    h.Step();
    // The angle is sampled one step after the stop, so the 30 frames that follow must add no turn
    // at all.
    float stoppedAt = object->EulerAngles().z;
    h.Step(30);
    EXPECT_FLOAT_EQ(wheel->AngularVelocity(), 0);
    EXPECT_NEAR(object->EulerAngles().z, stoppedAt, 1e-3f);
}

// Collider sizes are in pixels, with 100 to the metre. The inertias come to 2, 4/3 and 1, so the
// same impulse gives -2, -3 and -4 rad/s.
INSTANTIATE_TEST_SUITE_P(
    Shapes, WheelSpin,
    ::testing::Values(
        // disc of radius 2 m: I = m r^2 / 2
        WheelCase{"Disc", R"({"type": "CircleCollider2D", "radius": 200})", 1, 2.0f},
        // square of 2 m: I = m (w^2 + h^2) / 12
        WheelCase{"Square", R"({"type": "BoxCollider2D", "size": [200, 200]})", 2, 2.0f * 8.0f / 12.0f},
        // the mass is the scene's, not the area's: a heavy small disc is slow
        WheelCase{"HeavyDisc", R"({"type": "CircleCollider2D", "radius": 50})", 8, 8 * 0.25f / 2}),
    Engine::CaseName());

TEST_F(PhysicsTest, TorqueAsForceActsForOneStepOnly) {
    h.LoadText(R"({"objects": [{"name": "Wheel", "components": [
        {"type": "Rigidbody2D", "freezePosition": true, "angularDrag": 0},
        {"type": "CircleCollider2D", "radius": 200}]}]})");
    h.Step();
    Rigidbody2D* wheel = &Body("/Wheel");
    // The scene sets no mass; the expected inertia of 2 for a 2 m disc relies on a default mass of
    // 1. One step then adds 60 / 2 / 60 = 0.5 rad/s, about 28.6 degrees a second.
    wheel->AddTorque(60, ForceMode2D::Force);
    h.Step();
    float afterOne = wheel->AngularVelocity();
    EXPECT_NEAR(afterOne, 60.0f / 2.0f / 60.0f * RadToDeg, 0.01f) << "w += h * T / I";
    // With zero drag the spin must stay level; a torque that kept acting would make it eleven
    // times as large after these ten steps.
    h.Step(10);
    EXPECT_NEAR(wheel->AngularVelocity(), afterOne, 1e-4f);
}

// ---- transforms in both directions

TEST_F(PhysicsTest, BodiesWriteBackPositionAndCounterClockwiseTurn) {
    h.LoadText(R"({"objects": [
      {"name": "Parent", "position": [100, 50, 0], "children": [
        {"name": "Ball", "position": [0, 0, 3], "components": [
          {"type": "Rigidbody2D", "angularDrag": 0}, {"type": "CircleCollider2D", "radius": 10}]}]}]})");
    h.Step();
    Rigidbody2D* ball = &Body("/Parent/Ball");
    // From the world position (100, 50), one second at (120, -60) leads to (220, -10). Taking off
    // the parent's offset leaves a local x of 120.
    ball->SetVelocity({120, -60});
    ball->SetAngularVelocity(90);
    h.StepSeconds(1);
    SceneObject* object = &Obj("/Parent/Ball");
    EXPECT_NEAR(object->Position().x, 220, 0.5f);
    EXPECT_NEAR(object->Position().y, -10, 0.5f);
    EXPECT_FLOAT_EQ(object->Position().z, 3) << "depth is the scene's own";
    EXPECT_NEAR(object->LocalPosition().x, 120, 0.5f) << "the local place follows the parent";
    EXPECT_NEAR(object->EulerAngles().z, 90, 0.5f);
    EXPECT_NEAR(ball->Velocity().x, 120, 1e-2f);
}

TEST_F(PhysicsTest, ObjectsMovedByCodeCarryTheirBodies) {
    h.LoadText(R"({"objects": [
      {"name": "Wheel", "components": [
        {"type": "Rigidbody2D", "freezePosition": true, "angularDrag": 0},
        {"type": "CircleCollider2D", "radius": 100}]},
      {"name": "Platform", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [50, 10]}]}]})");
    h.Step();
    Rigidbody2D* wheel = &Body("/Wheel");
    wheel->SetAngularVelocity(60);
    // The wheel is moved while spinning: the move must shift the point where it is pinned and
    // leave its angular velocity alone.
    Obj("/Wheel").SetPosition({400, 300, 0});
    Obj("/Platform").SetEulerAngles({0, 0, 45});
    Obj("/Platform").SetPosition({-50, 20, 0});
    h.StepSeconds(1);
    EXPECT_NEAR(Obj("/Wheel").Position().x, 400, 0.5f) << "the pin moves with the wheel";
    EXPECT_NEAR(Obj("/Wheel").Position().y, 300, 0.5f);
    EXPECT_NEAR(wheel->AngularVelocity(), 60, 0.1f);
    // Reads the Box2D body itself, because the object's transform would show the values set above
    // even if they never reached the physics. The body holds -0.5 m, which is -50 px.
    b2Body* platform = Body("/Platform").GetBody()->body;
    EXPECT_NEAR(platform->GetPosition().x * PhysicsWorld::PixelsPerMeter, -50, 1e-3f);
    EXPECT_NEAR(platform->GetAngle() * RadToDeg, 45, 1e-3f);
}

TEST_F(PhysicsTest, GravityIsZeroUntilASceneSetsIt) {
    h.LoadText(R"({"objects": [{"name": "Ball", "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 10}]}]})");
    h.StepSeconds(1);
    EXPECT_NEAR(Obj("/Ball").Position().y, 0, 1e-3f);
    // Gravity is in pixels per second squared: -981 is 9.81 m/s^2 at 100 px to the metre, so one
    // second of falling gives a velocity of about -981.
    World().SetGravity({0, -981});
    h.StepSeconds(1);
    EXPECT_NEAR(Body("/Ball").Velocity().y, -981, 1);
    Body("/Ball").gravityScale = 0;
    // Makes the body take the field assigned above. A gravity scale of 0 ends the acceleration but
    // not the motion, so the velocity must hold at `v`.
    Body("/Ball").ApplySettings();
    float v = Body("/Ball").Velocity().y;
    h.StepSeconds(0.5);
    EXPECT_NEAR(Body("/Ball").Velocity().y, v, 1e-3f);
}

TEST_F(PhysicsTest, StepsAreFixedAndALongFrameIsCapped) {
    h.LoadText(R"({"objects": [{"name": "Ball", "components": [{"type": "Rigidbody2D"}]}]})");
    PhysicsWorld& world = World();
    // Half of a 1/60 s step: the time is saved up and no step runs until the next half arrives.
    h.Step(1, 1.0f / 120);
    EXPECT_EQ(world.StepCount(), 0u);
    h.Step(1, 1.0f / 120);
    EXPECT_EQ(world.StepCount(), 1u) << "two half frames make one step";
    h.Step(60);
    EXPECT_EQ(world.StepCount(), 61u);
    // Two seconds would need 120 steps, but one frame runs at most MaxSubsteps. The normal frame
    // after it must add just one, or the dropped time would be catching up.
    h.Step(1, 2.0f);
    EXPECT_EQ(world.StepCount(), 61u + PhysicsWorld::MaxSubsteps);
    h.Step();
    EXPECT_EQ(world.StepCount(), 62u + PhysicsWorld::MaxSubsteps) << "the rest of a long frame is dropped";
}

// ---- bodies follow the component's life

TEST_F(PhysicsTest, BodiesComeAndGoWithTheirComponentsAndObjects) {
    // The wheel's collider is listed before its Rigidbody2D on purpose, so it is enabled first and
    // has to move over when the body appears.
    h.LoadText(R"({"objects": [
      {"name": "Wheel", "components": [
        {"type": "CircleCollider2D", "radius": 100},
        {"type": "Rigidbody2D"}],
       "children": [{"name": "Peg", "position": [90, 0, 0], "components": [{"type": "CircleCollider2D", "radius": 5}]}]},
      {"name": "Wall", "components": [{"type": "BoxCollider2D", "size": [10, 300]}]}]})");
    PhysicsWorld& world = World();
    auto* wheelCollider = &Get<CircleCollider2D>("/Wheel");
    auto* peg = &Get<CircleCollider2D>("/Wheel/Peg");
    Rigidbody2D* wheel = &Body("/Wheel");
    EXPECT_EQ(world.BodyCount(), 2) << "the wheel with both colliders, and the wall";
    EXPECT_EQ(wheelCollider->AttachedRigidbody(), wheel) << "a collider enabled before its body joins it";
    EXPECT_EQ(peg->AttachedRigidbody(), wheel) << "a child collider joins the body above it";
    EXPECT_EQ(Get<BoxCollider2D>("/Wall").AttachedRigidbody(), nullptr);

    wheel->SetEnabled(false);
    EXPECT_FALSE(wheel->HasBody());
    // The wheel's collider, the peg and the wall each count as one body.
    EXPECT_EQ(world.BodyCount(), 3) << "without the body each collider stands alone";
    EXPECT_EQ(peg->AttachedRigidbody(), nullptr);
    wheel->SetEnabled(true);
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(peg->AttachedRigidbody(), wheel);

    // Deactivating the parent takes the peg's fixture away too, which leaves only the wall.
    Obj("/Wheel").SetActive(false);
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_FALSE(peg->HasFixture());
    Obj("/Wheel").SetActive(true);
    EXPECT_EQ(world.BodyCount(), 2);

    // `wheel`, `wheelCollider` and `peg` point into the destroyed objects, so nothing below may
    // use them.
    h.Scenes().Destroy(&Obj("/Wheel"));
    h.Step();
    EXPECT_EQ(world.BodyCount(), 1);
    h.Step(5);  // the world steps on without the destroyed body
    EXPECT_EQ(world.BodyCount(), 1);
}

TEST_F(PhysicsTest, ClonedBodyGetsItsOwnBody) {
    h.LoadText(R"({"objects": [{"name": "Wheel", "components": [
        {"type": "Rigidbody2D", "freezePosition": true}, {"type": "CircleCollider2D", "radius": 100}]}]})");
    SceneObject* copy = h.Scenes().Instantiate(Obj("/Wheel"), nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(World().BodyCount(), 2);
    Rigidbody2D* copyBody = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_NE(copyBody->GetBody(), Body("/Wheel").GetBody());
    // Only the copy is spun. Ten steps at 100 degrees a second turn it at most 16.7 degrees, and
    // the bound of 10 leaves room for drag; the original must stay at exactly 0, which a shared
    // body would break.
    copyBody->SetAngularVelocity(100);
    h.Step(10);
    EXPECT_FLOAT_EQ(Body("/Wheel").AngularVelocity(), 0);
    EXPECT_GT(copy->EulerAngles().z, 10);
}

TEST_F(PhysicsTest, BadShapesAreReportedAndLeftOut) {
    // Each object breaks one rule, except Tri, which is valid and shows that bad neighbours do not
    // spoil the load. Line has enough points, but they lie on one straight line.
    h.LoadText(R"({"objects": [
      {"name": "Dot", "components": [{"type": "CircleCollider2D", "radius": 0}]},
      {"name": "Line", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [10, 0], [20, 0]]}]},
      {"name": "Two", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [10, 0]]}]},
      {"name": "Tri", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [10, 0], [0, 10]]}]},
      {"name": "Heavy", "components": [{"type": "Rigidbody2D", "mass": -1}]}]})");
    EXPECT_TRUE(h.Logs().AnyErrorContains("CircleCollider2D on /Dot: radius"));
    EXPECT_TRUE(h.Logs().AnyErrorContains("PolygonCollider2D on /Line: the outline has no area"));
    EXPECT_TRUE(h.Logs().AnyErrorContains("PolygonCollider2D on /Two: needs 3 to 8 points, has 2"));
    EXPECT_TRUE(h.Logs().AnyErrorContains("Rigidbody2D on /Heavy: mass must be above 0"));
    EXPECT_FALSE(Get<CircleCollider2D>("/Dot").HasFixture());
    EXPECT_TRUE(Get<PolygonCollider2D>("/Tri").HasFixture());
    // A bad mass is reported but Heavy still gets its body, while a rejected shape gets neither
    // fixture nor body. The steps that follow run the world with that body in it.
    EXPECT_EQ(World().BodyCount(), 2) << "the triangle and the heavy body";
    h.Step(3);
}

}  // namespace
}  // namespace Engine
