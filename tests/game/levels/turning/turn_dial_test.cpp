// The turning dial's rules on a small scene through the real loader, played
// by script gestures on the real pointer path: how a drag round the centre
// turns it, how the angle snaps and is judged, and what is no answer at all.
#include "game/levels/turning/turn_dial.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/component_registry.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/register_game.h"
#include "support/script_play.h"

namespace {

using Engine::Json;
using Resources::Scripts::Levels::Turning::TurnDial;

// Counts the verdicts a dial sends.
class Verdicts : public Engine::SceneComponent {
public:
    // Counts rather than flags, so a verdict sent twice shows up as 2.
    int right = 0;
    int wrong = 0;
    // The names given here are the ones the dial's events use as "op" in LoadDial, so the two must
    // stay the same.
    static void Bind(Engine::ClassBinder<Verdicts>& b) {
        b.Operation("Right", &Verdicts::Right).Operation("Wrong", &Verdicts::Wrong);
    }
    void Right() { ++right; }
    void Wrong() { ++wrong; }
};

// A 400 by 400 dial whose centre is (500, 500).
class TurnDialTest : public Engine::UiTest {
protected:
    // Only registers the component types; each test loads its own dial afterwards. Verdicts exists
    // in this test alone, so the game's own registration does not cover it.
    void SetUp() override {
        Game::RegisterGameComponents();
        Engine::ComponentRegistry::Global().Register<Verdicts>("Verdicts");
    }
    // Loads one dial whose settings come from the caller. They are laid over the base fields, so a
    // key given in both places takes the caller's value.
    void LoadDial(Json fields) {
        Json dial{{"type", "TurnDial"},
                  {"turnedRight", Json::array({Json{{"target", "/Canvas"}, {"component", "Verdicts"}, {"op", "Right"}}})},
                  {"turnedWrong", Json::array({Json{{"target", "/Canvas"}, {"component", "Verdicts"}, {"op", "Wrong"}}})}};
        dial.update(fields);
        Json box = Engine::Box("Dial", 500, 500, 400, 400, Json::array({Engine::ImageComponent(), dial}));
        box["rect"]["pivot"] = {0.5, 0.5};  // it turns about its middle
        // The scene helper returns text, so it is parsed to hang Verdicts on the canvas, the first
        // object, and turned back into text for Load. The dial's events look for Verdicts there.
        Json canvas = Json::parse(Engine::CanvasScene(Json::array({box})));
        canvas["objects"][0]["components"].push_back(Json{{"type", "Verdicts"}});
        Load(canvas.dump());
    }
    // Call LoadDial first: this and Said dereference the lookup without a check.
    TurnDial& Dial() { return *h.Get<TurnDial>("/Canvas/Dial"); }
    Verdicts& Said() { return *h.Get<Verdicts>("/Canvas"); }
    // The angle as the scene object holds it, with its sign and whole turns: the cases below
    // expect -270 and 720 here, not 90 and 0.
    float Shown() { return h.Find("/Canvas/Dial")->LocalEulerAngles().z; }
};

// One gesture on one dial. Both counts at 0 mean that the release was not taken as an answer.
struct Turn {
    const char* name;
    const char* fields;
    const char* gesture;
    float angle;  // after the release
    int right, wrong;
};

class TurnDialTurns : public TurnDialTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(TurnDialTurns, SnapAndJudgeOnRelease) {
    // The fields are parsed anew for each case, so every case starts from its own untouched dial
    // at angle 0.
    LoadDial(Json::parse(GetParam().fields));
    // The short wait lets the scene run on a little after the release before anything is read.
    ASSERT_TRUE(Engine::PlayScriptText(h, std::string(GetParam().gesture) + "\nwait 0.1\n"));
    EXPECT_NEAR(Dial().Angle(), GetParam().angle, 0.01f);
    EXPECT_NEAR(Shown(), GetParam().angle, 0.01f) << "the picture shows the dial's angle";
    EXPECT_EQ(Said().right, GetParam().right);
    EXPECT_EQ(Said().wrong, GetParam().wrong);
}

// The numbers after the path are the radius, the start angle and the end angle, so 10 to 44 turns
// the dial by 34. That is 4 from the target 30 and within the tolerance of 5; 36 is 6 away and
// wrong. With steps of 90, 160 goes to 180, 120 to 90, and 30 back to 0, which is no answer. Whole
// turns are ignored unless countTurns is set: -90 passes for 270, and -270 for 90. At radius 20
// the finger is too near the middle to turn the dial.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnDialTurns,
    ::testing::Values(
        Turn{"SnapsToTheNearestStepAndIsRight", R"({"snapStep": 90, "targetAngles": [180]})", "drag-arc /Canvas/Dial 150 0 160", 180, 1, 0},
        Turn{"SnapsToTheWrongStep", R"({"snapStep": 90, "targetAngles": [180]})", "drag-arc /Canvas/Dial 150 0 120", 90, 0, 1},
        Turn{"ClockwiseIsNegative", R"({"snapStep": 90, "targetAngles": [270]})", "drag-arc /Canvas/Dial 150 0 -90", -90, 1, 0},
        Turn{"FreeWithinTolerance", R"({"targetAngles": [30], "tolerance": 5})", "drag-arc /Canvas/Dial 150 10 44", 34, 1, 0},
        Turn{"FreeBeyondTolerance", R"({"targetAngles": [30], "tolerance": 5})", "drag-arc /Canvas/Dial 150 10 46", 36, 0, 1},
        Turn{"ThreeQuartersBackIsAQuarterOn", R"({"snapStep": 90, "targetAngles": [90]})", "drag-arc /Canvas/Dial 150 0 -270", -270, 1, 0},
        Turn{"UnlessTheTurnsCount", R"({"snapStep": 90, "targetAngles": [90], "countTurns": true})", "drag-arc /Canvas/Dial 150 0 -270", -270, 0, 1},
        Turn{"TwoWholeTurnsAreCounted", R"({"snapStep": 90, "targetAngles": [720], "countTurns": true})", "drag-arc /Canvas/Dial 150 0 720", 720, 1, 0},
        Turn{"ATapIsNoAnswer", R"({"snapStep": 90, "targetAngles": [180]})", "tap /Canvas/Dial", 0, 0, 0},
        Turn{"ATurnBackToTheStartIsNoAnswer", R"({"snapStep": 90, "targetAngles": [180]})", "drag-arc /Canvas/Dial 150 0 30", 0, 0, 0},
        Turn{"CirclingTheMiddleClosely", R"({"snapStep": 90, "targetAngles": [180]})", "drag-arc /Canvas/Dial 20 0 180", 0, 0, 0},
        Turn{"WithACheckButtonAReleaseIsNotJudged", R"({"snapStep": 90, "targetAngles": [180], "judgeOnRelease": false})", "drag-arc /Canvas/Dial 150 0 180", 180, 0, 0}),
    [](const ::testing::TestParamInfo<Turn>& p) { return std::string(p.param.name); });

// The picture turns with the finger before the release, by the finger's own
// turn, wherever on the dial it took hold.
TEST_F(TurnDialTest, ThePictureFollowsTheFingerAsItMovesAndSnapsOnlyOnRelease) {
    LoadDial(Json::parse(R"({"snapStep": 90, "targetAngles": [180]})"));
    Down({650, 500});                 // grabbed at 0 degrees
    // Points on a circle of radius 150 round (500, 500): the cosine of 30 degrees is 0.866 and the
    // sine 0.5, giving (629.9, 575).
    Move({500 + 150 * 0.866f, 575});  // 30 degrees
    EXPECT_NEAR(Shown(), 30, 0.5f);
    // The finger goes round in steps of 90 degrees or less. A single jump from 30 to 220 could be
    // read as 190 one way or 170 the other.
    Move({500, 650});  // 90
    Move({350, 500});  // 180
    Move({500 - 150 * 0.766f, 500 - 150 * 0.643f});  // 220
    EXPECT_NEAR(Shown(), 220, 0.5f) << "free while it moves";
    EXPECT_EQ(Said().right + Said().wrong, 0) << "nothing judged before the release";
    // Released where it already was, so the change from 220 to 180 comes from the snap alone: 180
    // is 40 away, 270 is 50.
    Up({500 - 150 * 0.766f, 500 - 150 * 0.643f});
    EXPECT_NEAR(Shown(), 180, 0.01f);
    EXPECT_EQ(Said().right, 1);
}

TEST_F(TurnDialTest, TheCheckJudgesTheAngleAsItStandsAndARightDialTurnsNoMore) {
    // With judgeOnRelease off, Check is the only thing that sends a verdict.
    LoadDial(Json::parse(R"({"snapStep": 90, "targetAngles": [180], "judgeOnRelease": false})"));
    // Unlike a tap, which is no answer, Check judges a dial nobody has turned: 0 against 180 is
    // wrong.
    Dial().Check();
    EXPECT_EQ(Said().wrong, 1) << "untouched, it is not right";
    ASSERT_TRUE(Engine::PlayScriptText(h, "drag-arc /Canvas/Dial 150 0 180\n"));
    Dial().Check();
    EXPECT_EQ(Said().right, 1);
    EXPECT_TRUE(Dial().Solved());
    // This would turn an unsolved dial on to 270. The angle and both counts stay as they were, so
    // neither the drag nor the next Check has any effect after the right answer.
    ASSERT_TRUE(Engine::PlayScriptText(h, "drag-arc /Canvas/Dial 150 0 90\n"));
    Dial().Check();
    EXPECT_NEAR(Dial().Angle(), 180, 0.01f) << "a solved dial stays put";
    EXPECT_EQ(Said().right, 1) << "right only once";
    EXPECT_EQ(Said().wrong, 1);
}

// A hand turns about its own pivot, at the face's centre, while the face takes the drag.
TEST_F(TurnDialTest, AHandTurnsAboutItsPivotWhileTheFaceTakesTheDrag) {
    // The component sits on the face, which receives the pointer, while "turned" names the object
    // that rotates. No events are wired here, so the test asks Solved instead of counting
    // verdicts.
    Json dial{{"type", "TurnDial"}, {"turned", "/Canvas/Face/Hand"}, {"snapStep", 45}, {"targetAngles", {-45}}};
    // The pivot is the middle of the hand's bottom edge and is anchored to the centre of the face,
    // so that end stays put while the other swings.
    Json hand{{"name", "Hand"},
              {"rect", {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"pivot", {0.5, 0}}, {"anchoredPosition", {0, 0}}, {"size", {20, 180}}}}};
    Json face = Engine::Box("Face", 300, 300, 400, 400, Json::array({Engine::ImageComponent(), dial}), Json::array({hand}));
    Load(Engine::CanvasScene(Json::array({face})));
    // From 90 to 40 is a turn of -50, and the nearest step of 45 is -45, the target.
    ASSERT_TRUE(Engine::PlayScriptText(h, "drag-arc /Canvas/Face 150 90 40\n"));
    EXPECT_NEAR(h.Find("/Canvas/Face/Hand")->LocalEulerAngles().z, -45, 0.01f);
    EXPECT_TRUE(h.Get<TurnDial>("/Canvas/Face")->Solved());
}

}  // namespace
