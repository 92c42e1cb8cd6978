#include <algorithm>
#include <cmath>
#include <numbers>

#include "physics_fixture.h"

namespace Engine {
namespace {

// A pinned wheel with six pegs 60 degrees apart on a 180 px circle (none at
// the top), and an arrow above it whose tip is a trigger reaching down into
// the pegs' path.
std::string WheelWithArrow() {
    std::string pegs;
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 60.0f * std::numbers::pi_v<float> / 180.0f;
        if (i) pegs += ",";
        pegs += R"({"name": "Peg)" + std::to_string(i) + R"(", "position": [)" + std::to_string(180 * std::cos(a)) +
                ", " + std::to_string(180 * std::sin(a)) +
                R"(, 0], "components": [{"type": "CircleCollider2D", "radius": 10}]})";
    }
    return R"({"objects": [
      {"name": "Wheel", "position": [540, 900, 0], "components": [
        {"type": "Rigidbody2D", "freezePosition": true, "angularDrag": 0},
        {"type": "CircleCollider2D", "radius": 170},
        {"type": "ContactProbe"}],
       "children": [)" + pegs + R"(]},
      {"name": "Arrow", "position": [540, 1090, 0], "components": [
        {"type": "BoxCollider2D", "size": [10, 30], "isTrigger": true},
        {"type": "ContactProbe"}]},
      {"name": "Finger", "position": [0, 0, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 5}]},
      {"name": "Slider", "position": [-500, 0, 0], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 5}]}]})";
}

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        h.LoadText(WheelWithArrow());
        h.Step();
    }
    ContactProbe& Arrow() { return Get<ContactProbe>("/Arrow"); }
    ContactProbe& Wheel() { return Get<ContactProbe>("/Wheel"); }
};

TEST_F(TriggerTest, EveryPegPassingTheArrowBeginsOneContactOnBothSides) {
    EXPECT_TRUE(Arrow().others.empty()) << "no peg starts under the arrow";
    Body("/Wheel").SetAngularVelocity(-360);  // one clockwise turn a second
    h.StepSeconds(1);
    std::vector<std::string> expected{"Peg2", "Peg3", "Peg4", "Peg5", "Peg0", "Peg1"};
    EXPECT_EQ(Arrow().others, expected) << "clockwise from the top: 120, 180, ... degrees";
    EXPECT_EQ(Wheel().others, std::vector<std::string>(6, "Arrow")) << "the body's object hears its pegs' contacts";
    EXPECT_TRUE(Get<CircleCollider2D>("/Wheel/Peg0").HasFixture());
}

TEST_F(TriggerTest, AStoppedWheelStillReportsWhatEntersTheTrigger) {
    Body("/Wheel").SetAngularVelocity(-360);
    h.StepSeconds(0.5);
    Body("/Wheel").SetAngularVelocity(0);
    h.Step(120);  // long enough for any body to have gone to sleep
    std::size_t before = Arrow().others.size();
    Obj("/Finger").SetPosition({540, 1095, 0});
    h.Step();
    ASSERT_EQ(Arrow().others.size(), before + 1);
    EXPECT_EQ(Arrow().others.back(), "Finger");
    h.Step(30);
    EXPECT_EQ(Arrow().others.size(), before + 1) << "staying inside begins nothing new";
    Obj("/Finger").SetPosition({0, 0, 0});
    h.Step();
    Obj("/Finger").SetPosition({540, 1095, 0});
    h.Step();
    EXPECT_EQ(Arrow().others.size(), before + 2) << "leaving and coming back is a new contact";
    Obj("/Slider").SetPosition({540, 1085, 0});
    h.Step(2);
    EXPECT_EQ(Arrow().others.size(), before + 2) << "a kinematic body never touches a static one";
}

// A handler that switches the arrow off: the contact queued with it in the
// same step must not reach anyone after that.
class SwitchOff : public SceneComponent {
public:
    int calls = 0;
    void OnTriggerContactBegin(SceneComponent&) override {
        ++calls;
        GetComponent<Collider2D>()->SetEnabled(false);
    }
};

TEST_F(TriggerTest, ContactsOfADisabledTriggerAreNotDelivered) {
    SceneObject* arrow = &Obj("/Arrow");
    auto* off = arrow->AddComponent<SwitchOff>();
    // Two pegs under the trigger in one step: move the arrow over both at once.
    arrow->SetPosition({540 + 180 * 0.5f, 900 + 180 * 0.866f, 0});
    auto* tip = &Get<BoxCollider2D>("/Arrow");
    tip->size = {200, 200};
    tip->Refresh();
    h.Step();
    EXPECT_EQ(off->calls, 1) << "the second contact went with the disabled trigger";
    EXPECT_FALSE(tip->HasFixture());
    h.Step(10);
    EXPECT_EQ(off->calls, 1);
}

TEST_F(TriggerTest, ContactsSkipDisabledComponentsAndSolidCollidersReportNothing) {
    Arrow().SetEnabled(false);
    Body("/Wheel").SetAngularVelocity(-360);
    h.StepSeconds(1);
    EXPECT_TRUE(Arrow().others.empty());
    EXPECT_EQ(Wheel().others.size(), 6u);

    // The wheel's solid disc pushes a solid finger aside without any contact call.
    Wheel().others.clear();
    Obj("/Finger").SetPosition({540, 900, 0});
    h.Step(5);
    EXPECT_TRUE(Wheel().others.empty());
}

}  // namespace
}  // namespace Engine
