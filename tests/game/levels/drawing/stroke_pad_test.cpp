// The drawing pad's rules on a small scene through the real loader, drawn by
// script paths on the real pointer path: connect the dots, trace, cut, keep
// off the walls, and what is no stroke at all; and the ink as it goes.
#include "game/levels/drawing/stroke_pad.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/component_registry.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/register_game.h"
#include "support/script_play.h"

namespace {

using Engine::Json;
using Resources::Scripts::Levels::Drawing::StrokePad;

// Receives the pad's verdicts and counts them. Two separate counters let a test tell a missing
// verdict from a wrong one, and a single verdict from a repeated one.
class Verdicts : public Engine::SceneComponent {
public:
    int right = 0;
    int wrong = 0;
    // The strings here are the operation names that To puts into the scene JSON, so the two must
    // stay in step.
    static void Bind(Engine::ClassBinder<Verdicts>& b) {
        b.Operation("Right", &Verdicts::Right).Operation("Wrong", &Verdicts::Wrong);
    }
    void Right() { ++right; }
    void Wrong() { ++wrong; }
};

// Builds a wired call list with one entry. It targets /Canvas because LoadPad puts the Verdicts
// component on that object.
Json To(const char* op) { return Json::array({Json{{"target", "/Canvas"}, {"component", "Verdicts"}, {"op", op}}}); }

// A 600 by 600 pad centred on (500, 500), so a canvas point less (500, 500)
// is a point of the rules. Each rule is an object of its own.
class StrokePadTest : public Engine::UiTest {
protected:
    // Registration comes before any LoadPad, since the scene refers to components by these type
    // names.
    void SetUp() override {
        Game::RegisterGameComponents();
        Engine::ComponentRegistry::Global().Register<Verdicts>("Verdicts");
    }
    // Turns each rule into a child object named Rule0, Rule1 and so on, and gives the pad their
    // paths in the same order. The rules array and the children must agree on these names, or the
    // pad would point at objects that do not exist.
    void LoadPad(Json rules, Json padFields = Json::object()) {
        Json children = Json::array();
        Json paths = Json::array();
        for (std::size_t i = 0; i < rules.size(); ++i) {
            Json rule{{"type", "StrokeRule"}};
            rule.update(rules[i]);
            const std::string name = "Rule" + std::to_string(i);
            children.push_back(Json{{"name", name}, {"components", Json::array({rule})}});
            paths.push_back("/Canvas/Pad/" + name);
        }
        Json dot = Engine::Box("InkDot", 0, 0, 16, 16, Json::array({Engine::ImageComponent({{"raycastTarget", false}})}));
        // The template starts inactive, so it does not add to the active InkDot children counted
        // in the wiping test.
        dot["active"] = false;
        children.push_back(dot);
        Json pad{{"type", "StrokePad"}, {"rules", paths}, {"inkDot", "/Canvas/Pad/InkDot"}, {"strokeRight", To("Right")},
                 {"strokeWrong", To("Wrong")}};
        // Merged last, so a test's fields, such as dotSpacing, win over the defaults set above.
        pad.update(padFields);
        Json box = Engine::Box("Pad", 500, 500, 600, 600, Json::array({Engine::ImageComponent(), pad}), children);
        // With the pivot in the middle the pad spans 200 to 800 on both axes, and its own origin
        // falls on canvas point (500, 500).
        box["rect"]["pivot"] = {0.5, 0.5};
        Json canvas = Json::parse(Engine::CanvasScene(Json::array({box})));
        // The first object is the canvas. Verdicts must be on it before the scene is dumped and
        // loaded, because the pad's calls name it as their target.
        canvas["objects"][0]["components"].push_back(Json{{"type", "Verdicts"}});
        Load(canvas.dump());
    }
    // Dereferences the lookup unchecked, so call this and Said only after LoadPad.
    StrokePad& Pad() { return *h.Get<StrokePad>("/Canvas/Pad"); }
    Verdicts& Said() { return *h.Get<Verdicts>("/Canvas"); }
};

// One case of the table. The rule is in pad coordinates and the gesture in canvas coordinates, so
// the dot (-200, 0) is reached by drawing through 300 500.
struct Stroke {
    const char* name;
    const char* rule;
    const char* gesture;
    bool right;
};

class StrokeRules : public StrokePadTest, public ::testing::WithParamInterface<Stroke> {};

TEST_P(StrokeRules, JudgeTheStrokeOnRelease) {
    LoadPad(Json::array({Json::parse(GetParam().rule)}));
    ASSERT_TRUE(Engine::PlayScriptText(h, std::string(GetParam().gesture) + "\nwait 0.1\n"));
    // Checking both counters also catches a stroke that is judged twice or judged both ways.
    EXPECT_EQ(Said().right, GetParam().right ? 1 : 0);
    EXPECT_EQ(Said().wrong, GetParam().right ? 0 : 1);
}

constexpr const char* ThreeDots = R"({"through": [[-200, 0], [0, 200], [200, 0]], "inOrder": true})";
// Needs both ends and a stroke that keeps to the line. The straying case passes pad point (60,
// -60), about 85 units off the diagonal against a tolerance of 30; the halfway case stays on the
// line but ends at (0, 0), never reaching (200, 200).
constexpr const char* Diagonal = R"({"through": [[-200, -200], [200, 200]], "along": [[-200, -200], [200, 200]], "tolerance": 30})";
// A rope in an S: three lengths across, joined at alternate ends.
constexpr const char* FourPieces =
    R"({"straight": true, "crossings": 3, "tolerance": 30,
        "crossPath": [[-250, 200], [250, 200], [280, 100], [250, 0], [-250, 0], [-280, -100], [-250, -200], [250, -200]]})";
// The wall stands at canvas x 500 from y 400 to 600. A straight stroke at y 500 runs into it,
// while the detour through (500, 700) passes 100 units above its top.
constexpr const char* Wall = R"({"through": [[-250, 0], [250, 0]], "inOrder": true, "walls": [[0, -100], [0, 100]]})";
// The four points are two bars, at pad y 20 and y -20. The good slash is about 126 units long and
// crosses both; the long one also crosses both but measures about 502; the last starts at y 0 and
// meets only the upper bar.
constexpr const char* ShortSlash = R"({"cross": [[-50, 20], [50, 20], [-50, -20], [50, -20]], "maxLength": 150})";

// The rope's lengths lie at pad y 200, 0 and -200. A cut at x 500 from 780 to 220 meets all three,
// while one stopping at 620, pad y 120, meets only the top one. The bent cut also reaches all
// three but swings 200 units sideways, so it fails for its shape and not its count. Names become
// test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeRules,
    ::testing::Values(
        Stroke{"DotsConnectedInOrder", ThreeDots, "drag-path 300 500 500 700 700 500", true},
        Stroke{"DotsConnectedBackwards", ThreeDots, "drag-path 700 500 500 700 300 500", false},
        Stroke{"AnyOrderWhenOrderIsNotAsked", R"({"through": [[-200, 0], [0, 200], [200, 0]]})", "drag-path 700 500 500 700 300 500", true},
        Stroke{"ADotMissedByMoreThanTheTolerance", ThreeDots, "drag-path 300 500 500 650 700 500", false},
        Stroke{"TracedAlongThePath", Diagonal, "drag-path 300 300 700 700", true},
        Stroke{"StrayingOffThePath", Diagonal, "drag-path 300 300 560 440 700 700", false},
        Stroke{"TracedOnlyHalfway", Diagonal, "drag-path 300 300 500 500", false},
        Stroke{"OneStraightCutAcrossAllThreeLengths", FourPieces, "drag-path 500 780 500 220", true},
        Stroke{"ACutAcrossOneLengthMakesTwoPieces", FourPieces, "drag-path 500 780 500 620", false},
        Stroke{"ABentCutIsNotStraight", FourPieces, "drag-path 400 780 600 500 400 220", false},
        Stroke{"ThroughTheWall", Wall, "drag-path 250 500 750 500", false},
        Stroke{"RoundTheWall", Wall, "drag-path 250 500 500 700 750 500", true},
        Stroke{"AShortSlashThroughBothBars", ShortSlash, "drag-path 480 440 520 560", true},
        Stroke{"ASlashTooLong", ShortSlash, "drag-path 480 250 520 750", false},
        Stroke{"ASlashThroughOneBar", ShortSlash, "drag-path 480 500 520 560", false}),
    [](const ::testing::TestParamInfo<Stroke>& p) { return std::string(p.param.name); });

TEST_F(StrokePadTest, AnyOfTheRulesWillDoAndARightPadTakesNoMoreStrokes) {
    // The stroke starts 50 units from the wall rule's first point, a distance the table above
    // counts as a miss, so the verdict has to come from the second rule.
    LoadPad(Json::array({Json::parse(Wall), Json::parse(ThreeDots)}));
    ASSERT_TRUE(Engine::PlayScriptText(h, "drag-path 300 500 500 700 700 500\n"));
    EXPECT_EQ(Said().right, 1);
    // This line meets neither rule and would be judged wrong on an unsolved pad.
    ASSERT_TRUE(Engine::PlayScriptText(h, "drag-path 300 300 700 300\n"));
    EXPECT_EQ(Said().right, 1);
    EXPECT_EQ(Said().wrong, 0) << "a solved pad judges nothing more";
}

TEST_F(StrokePadTest, ATapOrATinySlipIsNoStrokeAndLeavesNoInk) {
    LoadPad(Json::array({Json::parse(ThreeDots)}));
    // The slip is about 22 units long, so a stroke has to be longer than that to be judged.
    ASSERT_TRUE(Engine::PlayScriptText(h, "tap /Canvas/Pad\ndrag-path 500 500 520 510\n"));
    EXPECT_EQ(Said().right + Said().wrong, 0);
    EXPECT_EQ(Pad().InkDots(), 0);
}

// The ink follows the finger before the release, a dot every dotSpacing
// units; the next press wipes the last stroke.
TEST_F(StrokePadTest, TheInkShowsAsTheFingerMovesAndTheNextStrokeWipesIt) {
    LoadPad(Json::array({Json::parse(ThreeDots)}), {{"dotSpacing", 10}});
    Down({300, 500});
    Move({350, 500});
    Move({400, 500});
    EXPECT_EQ(Pad().InkDots(), 11) << "one dot at the press and one every 10 units of the 100";
    Up({400, 500});
    // The line touches only the first of the three dots. A wrong verdict leaves the pad open,
    // which the second press below depends on.
    EXPECT_EQ(Said().wrong, 1);
    EXPECT_EQ(Pad().InkDots(), 11) << "the ink stays after the verdict";

    Down({300, 300});
    EXPECT_EQ(Pad().InkDots(), 1) << "a new press starts a new line";
    // Counts visible dots in the scene itself, since the pad's own count could return to 1 while
    // old dot objects stayed on screen.
    int shown = 0;
    for (std::size_t i = 0; i < h.Find("/Canvas/Pad")->ChildCount(); ++i) {
        const Engine::SceneObject* c = h.Find("/Canvas/Pad")->GetChild(i);
        if (c->Name() == "InkDot" && c->ActiveSelf()) ++shown;
    }
    EXPECT_EQ(shown, 1) << "the old dots are hidden, not left behind";
    Up({300, 300});
}

TEST_F(StrokePadTest, ALongScribbleStopsInkingAtTheCap) {
    LoadPad(Json::array({Json::parse(ThreeDots)}), {{"dotSpacing", 1}});
    std::string zigzag = "drag-path";
    // Twenty corners alternate between (750, 750) and (250, 250), giving 19 lengths of about 707
    // units. At one dot per unit that asks for over 13,000 dots, so the cap is what ends the ink.
    for (int i = 0; i < 20; ++i) zigzag += i % 2 ? " 250 250" : " 750 750";
    ASSERT_TRUE(Engine::PlayScriptText(h, zigzag + "\n"));
    EXPECT_EQ(Pad().InkDots(), StrokePad::MaxDots);
    EXPECT_EQ(Said().wrong, 1) << "still judged";
}

}  // namespace
