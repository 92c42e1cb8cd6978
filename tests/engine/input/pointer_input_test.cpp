/*
 * Drives the pointer input with simulated presses, moves and keys, and checks which handlers hear
 * of them and in what order. Recorder components placed in the loaded scene append
 * "<object>:<call>" to one shared log, and each test compares that log with the full expected
 * sequence. The log outlives a single test, so the fixture empties it before loading the default
 * scene, and tests clear it again between gestures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_input.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

// The recorders are created from scene JSON by type name, so a test cannot hand them a log; this
// function-local static is how both sides reach the same one.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every pointer call it gets as "<object>:<call>".
class PointerRecorder : public SceneComponent,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    bool destroyOnClick = false;

    void OnPointerDown(PointerEventData&) override { Record("down"); }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData& d) override {
        // The count is added only from the second click on: 1 gives "click", 2 gives "click2".
        Record("click" + (d.clickCount > 1 ? std::to_string(d.clickCount) : std::string()));
        // Comes after Record, which still needs the object's name.
        if (destroyOnClick) Object()->Scene()->Destroy(Object());
    }
    void OnBeginDrag(PointerEventData& d) override {
        Record("begin");
        // Distance from the press to the pointer at the moment the drag begins, kept for the
        // threshold test.
        beginDistance = (d.position - d.pressPosition).Length();
    }
    void OnDrag(PointerEventData&) override { Record("drag"); }
    void OnEndDrag(PointerEventData&) override { Record("end"); }
    void OnDrop(PointerEventData&) override { Record("drop"); }

    float beginDistance = 0;

private:
    void Record(const std::string& what) { Calls().push_back(Object()->Name() + ":" + what); }
};

// Takes presses and clicks but no drags, like a button.
class TapRecorder : public SceneComponent, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Calls().push_back(Object()->Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { Calls().push_back(Object()->Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { Calls().push_back(Object()->Name() + ":click"); }
};

// Hears the back event; takes it (ends the walk) when `takes` is set.
class BackRecorder : public SceneComponent, public IBackHandler {
public:
    bool takes = false;
    bool OnBack() override {
        Calls().push_back(Object()->Name() + ":back");
        return takes;
    }
};

Json Recorder() { return Json{{"type", "PointerRecorder"}}; }

// Registers the recorder types before loading, since the scene JSON names them. The default scene
// has A over x and y 100 to 400 with Icon at 150 to 250 inside it, and B over x 600 to 900,
// leaving a gap between the two.
class PointerInputTest : public UiTest {
protected:
    void SetUp() override {
        ComponentRegistry::Global().Register<PointerRecorder>("PointerRecorder");
        ComponentRegistry::Global().Register<TapRecorder>("TapRecorder");
        ComponentRegistry::Global().Register<BackRecorder>("BackRecorder");
        Calls().clear();
        Load(CanvasScene(Json::array({
            Box("A", 100, 100, 300, 300, Json::array({ImageComponent(), Recorder()}),
                Json::array({Box("Icon", 50, 50, 100, 100, Json::array({ImageComponent()}))})),
            Box("B", 600, 100, 300, 300, Json::array({ImageComponent(), Recorder()})),
        })));
    }
    using Log = std::vector<std::string>;
};

TEST_F(PointerInputTest, TapWithoutMovementIsDownUpClick) {
    Down({200, 200});
    EXPECT_EQ(Calls(), (Log{"A:down"}));
    // Moves about 7 px from the press.
    Move({205, 205});  // inside the drag threshold
    Up({205, 205});
    EXPECT_EQ(Calls(), (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerInputTest, DragBeginsPastThresholdAndClickComesBeforeEndDrag) {
    Down({200, 200});
    Move({200 + PointerInput::DragThreshold, 200});  // exactly at the threshold: not yet
    EXPECT_EQ(Calls(), (Log{"A:down"}));
    Move({215, 200});
    EXPECT_EQ(Calls(), (Log{"A:down", "A:begin", "A:drag"})) << "the move that begins a drag is its first step";
    auto* a = h.Get<PointerRecorder>("/Canvas/A");
    ASSERT_NE(a, nullptr);
    // The distance is measured from the press; measured from the previous move, which was already
    // at the threshold, it would be far shorter.
    EXPECT_GT(a->beginDistance, PointerInput::DragThreshold);
    Move({230, 210});
    Up({230, 210});
    EXPECT_EQ(Calls(), (Log{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:click", "A:drop", "A:end"}));
}

TEST_F(PointerInputTest, ReleaseOverAnotherElementGivesNoClick) {
    // Two moves give two drag calls, and the first also begins the drag.
    Drag({200, 200}, {700, 200}, 2);
    EXPECT_EQ(Calls(), (Log{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "B:drop", "A:end"}))
        << "the pressed element keeps the gesture; the drop goes to what lies under the release";

    Calls().clear();
    Down({200, 200});
    // The release is 600 px from the press, so it has to begin the drag itself and send one drag
    // step before the up call.
    Up({800, 200});  // a jump without moves in between
    EXPECT_EQ(Calls(), (Log{"A:down", "A:begin", "A:drag", "A:up", "B:drop", "A:end"}));
}

TEST_F(PointerInputTest, HandlersBubbleFromTheHitElementToTheFirstAncestorWithThem) {
    Tap({175, 175});  // on Icon, which has no handlers of its own
    EXPECT_EQ(Calls(), (Log{"A:down", "A:up", "A:click"}));
    // The press data keeps the element that was hit, Icon, even though the calls went to its
    // parent A.
    EXPECT_EQ(pointer.Data().pointerPressRaycast.Get(), h.Find("/Canvas/A/Icon"));
}

TEST_F(PointerInputTest, PressOnNothingCallsNothing) {
    Drag({50, 1500}, {500, 1500});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PointerInputTest, QuickSecondTapCountsAsDoubleClick) {
    Tap({200, 200});
    Tap({200, 200});
    // Waits past the multi-click time, so the third tap counts from one again instead of logging
    // "click3".
    h.StepSeconds(PointerInput::MultiClickTime + 0.1);
    Tap({200, 200});
    EXPECT_EQ(Calls(), (Log{"A:down", "A:up", "A:click", "A:down", "A:up", "A:click2", "A:down", "A:up", "A:click"}));
}

TEST_F(PointerInputTest, ClickHandlerThatDestroysItsObjectEndsTheGestureSafely) {
    auto* a = h.Get<PointerRecorder>("/Canvas/A");
    ASSERT_NE(a, nullptr);
    a->destroyOnClick = true;
    // The click comes before the drop and the end of the drag. Both would go to A, which its own
    // click handler has destroyed by then, so the log must stop at the click.
    Drag({200, 200}, {230, 200}, 2);
    EXPECT_EQ(Calls(), (Log{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:click"}));
    EXPECT_EQ(h.Find("/Canvas/A"), nullptr);
    Tap({200, 200});  // nothing is left there
    EXPECT_EQ(Calls().size(), 6u);
}

TEST_F(PointerInputTest, DragTakenByAnAncestorCancelsTheClickOfThePressedChild) {
    // A button-like child inside a draggable parent, as in a scroll view.
    Calls().clear();
    Load(CanvasScene(Json::array({Box("B", 600, 100, 300, 300, Json::array({ImageComponent(), Recorder()}),
                                      Json::array({Box("Child", 0, 0, 100, 100,
                                                       Json::array({ImageComponent(),
                                                                    Json{{"type", "TapRecorder"}}}))}))})));
    // A plain tap first shows that Child does take presses and clicks, so the missing click after
    // the drag is due to the drag alone.
    Tap({650, 150});
    EXPECT_EQ(Calls(), (Log{"Child:down", "Child:up", "Child:click"}));

    Calls().clear();
    // The moves end at y 200, 250 and 300. The first is already 50 px from the press, so Child
    // gets its up call before B begins, and the release sends Child nothing more.
    Drag({650, 150}, {650, 300}, 3);
    EXPECT_EQ(Calls(), (Log{"Child:down", "Child:up", "B:begin", "B:drag", "B:drag", "B:drag", "B:drop", "B:end"}))
        << "the child hears its press end when the parent takes the drag, and gets no click";
}

// The back event walks the handlers topmost first (later siblings, then
// children before their parent), skips inactive ones, and stops at the first
// that takes it; Escape is the back key unless a text field is being edited.
TEST_F(PointerInputTest, BackGoesTopmostFirstUntilAHandlerTakesIt) {
    Json back{{"type", "BackRecorder"}};
    Json hidden = Box("Hidden", 0, 0, 10, 10, Json::array({back}));
    hidden["active"] = false;
    // Field is the last sibling and so the topmost, but it has no back handler and never shows up
    // in the log.
    Load(CanvasScene(Json::array({
        Box("Under", 0, 0, 10, 10, Json::array({back})),
        Box("Menu", 0, 0, 10, 10, Json::array({back}), Json::array({Box("Dialog", 0, 0, 10, 10, Json::array({back}))})),
        hidden,
        Box("Field", 100, 1000, 800, 200, Json::array({ImageComponent(), Json{{"type", "InputField"}}})),
    })));
    h.Get<BackRecorder>("/Canvas/Menu")->takes = true;
    // Hidden lies above Menu and would take the event, so visiting it by mistake would end the
    // walk before Dialog.
    h.Get<BackRecorder>("/Canvas/Hidden")->takes = true;

    // Dialog hears the event first but leaves `takes` false, so the walk goes on to its parent
    // Menu, which ends it; Under is never reached.
    const Log walk{"Dialog:back", "Menu:back"};
    // Queues one key and runs one frame to deliver it. The log is returned by value, so a result
    // stays intact when the next call clears the log.
    auto send = [&](Key key) {
        Calls().clear();
        pointer.QueueKey(key);
        h.Step();
        return Calls();
    };
    auto* field = h.Get<InputField>("/Canvas/Field");
    ASSERT_TRUE(field->Focused()) << "the only field takes the keyboard at once";
    EXPECT_EQ(send(Key::Back), walk) << "the back button is back even in an edit";
    EXPECT_TRUE(send(Key::Escape).empty()) << "Escape ends the edit first";
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(send(Key::Escape), walk);
    // Taps inside Field to focus it again, so that Escape is tried on an edit begun by touch as
    // well as on the initial focus.
    Tap({500, 1100});
    ASSERT_TRUE(field->Focused());
    EXPECT_TRUE(send(Key::Escape).empty());

    // Under a full-screen ad the level hears no back key.
    h.GetRuntime().HoldLevelClock(true);
    EXPECT_TRUE(send(Key::Back).empty());
    h.GetRuntime().HoldLevelClock(false);
    // Exactly one walk is expected, so the key sent during the hold must have been dropped, not
    // kept for later.
    EXPECT_EQ(send(Key::Back), walk);
}

}  // namespace
}  // namespace Engine
