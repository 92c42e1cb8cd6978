// The play-script gestures of the turning and drawing puzzles, through the
// real script runner and pointer input: where a path or an arc takes the
// pointer, and how long a hold keeps it down.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/ui/ui_test_fixture.h"
#include "support/script_play.h"

namespace Engine {
namespace {

// One pointer event as the pad saw it. The time comes from the clock's unscaledTime, so
// subtracting two touches gives how long a press lasted.
struct Touch {
    char what;  // 'd'own, 'm'ove (a drag step), 'u'p
    Vector2 at;
    double time;
};

// One log shared by the recorder, which the scene creates by itself, and the tests, which have no
// handle on it. It outlives each test, so whoever starts a new recording has to clear it.
std::vector<Touch>& Touches() {
    static std::vector<Touch> touches;
    return touches;
}

class TouchRecorder : public SceneComponent,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& d) override { Record('d', d.position); }
    void OnPointerUp(PointerEventData& d) override { Record('u', d.position); }
    // Begin and end of a drag leave no entry, so a gesture reads as one 'd', an 'm' for each
    // OnDrag and one 'u'.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& d) override { Record('m', d.position); }
    void OnEndDrag(PointerEventData&) override {}

private:
    void Record(char what, Vector2 at) { Touches().push_back({what, at, Object()->Scene()->GetRuntime().Clock().unscaledTime}); }
};

class ScriptGestures : public UiTest {
protected:
    void SetUp() override {
        // The type has to be registered before Load, because the scene names it only by the string
        // "TouchRecorder".
        ComponentRegistry::Global().Register<TouchRecorder>("TouchRecorder");
        Touches().clear();
        // A pad from (100, 100) to (900, 900), its centre at (500, 500).
        Load(CanvasScene(Json::array({Box("Pad", 100, 100, 800, 800, Json::array({ImageComponent(), Json{{"type", "TouchRecorder"}}}))})));
    }
    std::vector<Touch> Only(char what) const {
        std::vector<Touch> out;
        for (const Touch& t : Touches())
            if (t.what == what) out.push_back(t);
        return out;
    }
};

TEST_F(ScriptGestures, ADragPathPassesEveryPointInShortStepsAndReleasesAtTheLast) {
    ASSERT_TRUE(PlayScriptText(h, "drag-path 200 200 600 200 600 700\nwait 0.1\n"));
    ASSERT_FALSE(Touches().empty());
    EXPECT_EQ(Touches().front().what, 'd');
    EXPECT_EQ(Touches().front().at, (Vector2{200, 200}));
    EXPECT_EQ(Touches().back().what, 'u');
    EXPECT_EQ(Touches().back().at, (Vector2{600, 700}));
    const std::vector<Touch> moves = Only('m');
    // Without at least two moves the loop below would prove little about the steps.
    ASSERT_GE(moves.size(), 2u);
    bool corner = false;
    Vector2 last{200, 200};
    for (const Touch& m : moves) {
        corner = corner || m.at == Vector2{600, 200};
        // The first step is measured from the press at (200, 200). The extra 0.01 absorbs float
        // rounding.
        EXPECT_LE((m.at - last).Length(), 20.01f) << "a step longer than a finger moves in a frame";
        last = m.at;
    }
    EXPECT_TRUE(corner) << "the path cut the corner";
}

TEST_F(ScriptGestures, ADragPathOnAnObjectCountsFromItsCentre) {
    // The offsets are added to the centre (500, 500): -100 0 gives (400, 500) and 100 50 gives
    // (600, 550).
    ASSERT_TRUE(PlayScriptText(h, "drag-path /Canvas/Pad -100 0 100 50\n"));
    ASSERT_GE(Touches().size(), 2u);
    EXPECT_EQ(Touches().front().at, (Vector2{400, 500}));
    EXPECT_EQ(Touches().back().at, (Vector2{600, 550}));
}

// Angles count counter-clockwise from the right; a smaller end angle turns clockwise.
TEST_F(ScriptGestures, ADragArcStaysOnItsCircleAndTurnsTheWayItsAnglesSay) {
    struct Arc {
        const char* line;
        Vector2 start, end;
        bool clockwise;
    };
    // With radius 300 around (500, 500), angle 0 lies at (800, 500) and 90 at (500, 800), so y
    // grows upwards. The second arc makes a 270 degree clockwise turn to -180. Counter-clockwise,
    // the same end point is only 90 degrees away, so the end alone does not prove the direction.
    const Arc arcs[] = {{"drag-arc /Canvas/Pad 300 0 90\n", {800, 500}, {500, 800}, false},
                        {"drag-arc /Canvas/Pad 300 90 -180\n", {500, 800}, {200, 500}, true}};
    for (const Arc& arc : arcs) {
        SCOPED_TRACE(arc.line);
        Touches().clear();
        ASSERT_TRUE(PlayScriptText(h, std::string(arc.line) + "wait 0.1\n"));
        ASSERT_GE(Touches().size(), 3u);
        EXPECT_NEAR((Touches().front().at - arc.start).Length(), 0, 0.5f);
        EXPECT_NEAR((Touches().back().at - arc.end).Length(), 0, 0.5f);
        // Starting from the press itself makes the first cross product zero, which passes for
        // either direction.
        Vector2 previous = Touches().front().at - Vector2{500, 500};
        for (const Touch& t : Touches()) {
            const Vector2 r = t.at - Vector2{500, 500};
            EXPECT_NEAR(r.Length(), 300, 0.5f);
            // From (300, 0) to (299, 20) this gives 300 * 20 - 0 * 299 = 6000, a counter-clockwise
            // step. The 0.01 below lets a repeated point pass, where the product is about zero.
            const float cross = previous.x * r.y - previous.y * r.x;  // > 0: counter-clockwise
            EXPECT_TRUE(arc.clockwise ? cross <= 0.01f : cross >= -0.01f) << "turned back at " << t.at.x << ", " << t.at.y;
            previous = r;
        }
    }
}

TEST_F(ScriptGestures, AHoldKeepsThePressDownForItsTimeWithoutMovingAndTheScriptGoesOnAfterIt) {
    ASSERT_TRUE(PlayScriptText(h, "hold /Canvas/Pad 1.5\nhold-at 300 300 0\n"));
    // Two presses and two releases: any move during a hold would add an entry, and a hold of 0
    // still gives both events.
    ASSERT_EQ(Touches().size(), 4u);
    // These references point into the log, so no further script may be played while they are in
    // use.
    const Touch& down = Touches()[0];
    const Touch& up = Touches()[1];
    EXPECT_EQ(down.what, 'd');
    EXPECT_EQ(down.at, (Vector2{500, 500}));
    EXPECT_EQ(up.what, 'u');
    EXPECT_EQ(up.at, down.at);
    EXPECT_GE(up.time - down.time, 1.5 - 1e-6);
    // Time advances in frames, so the release may come up to one frame late; the other half frame
    // is slack.
    EXPECT_LT(up.time - down.time, 1.5 + Harness::FrameTime * 1.5) << "released in the first frame after the time";
    EXPECT_EQ(Touches()[2].what, 'd');
    EXPECT_EQ(Touches()[2].at, (Vector2{300, 300}));
    EXPECT_GT(Touches()[2].time, up.time) << "the next press waits for the release";
    EXPECT_EQ(Touches()[3].what, 'u');
}

}  // namespace
}  // namespace Engine
