/*
 * Loads small scene texts through a harness and checks the objects, fields, references and event
 * listeners built from them, along with the exact faults listed for bad data. Probe components
 * serve as the instruments: their fields are read back directly, and operations called by events
 * leave strings in `received`. The prefab tests first write prefab files into a scratch folder and
 * build a second harness on it, so that scene text can place those files by name. The last test
 * needs no Probe and covers anchors, world positions and sibling order.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "probe.h"
#include "support/harness.h"

namespace Engine {
namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before a scene is loaded: a component type the loader does not know becomes a
        // fault instead of a component, as "Nope" does below.
        RegisterProbe();
        // The log is reached through a free function and not through the fixture, so it is emptied
        // here to keep one test's entries out of the next.
        CallLog().clear();
    }
    // gtest constructs a new fixture object for each test, so each one starts with its own
    // harness.
    Harness h;
};

TEST_F(SceneFileTest, FieldsAndWiringFromSceneData) {
    auto report = h.LoadText(R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "Target", "components": [{"type": "Probe", "label": "t"}]},
        {"name": "Panel", "active": true},
        {"name": "Source", "components": [{"type": "Probe", "label": "s", "number": 7, "ratio": 2, "flag": true,
           "other": "/Canvas/Target", "others": ["/Canvas/Panel", "/Canvas/Target"],
           "fired": [
             {"target": "/Canvas/Target", "component": "Probe", "op": "Ping"},
             {"target": "/Canvas/Target", "component": "Probe", "op": "Say", "arg": "hello"},
             {"target": "/Canvas/Target", "component": "Probe", "op": "Count", "arg": 3},
             {"target": "/Canvas/Panel", "component": "SceneObject", "op": "SetActive", "arg": false}],
           "dropped": [
             {"target": "/Canvas/Target", "component": "Probe", "op": "Dropped"},
             {"target": "/Canvas/Target", "component": "Probe", "op": "Ping"}]}]}]}]})");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    Probe* source = h.Get<Probe>("/Canvas/Source");
    Probe* target = h.Get<Probe>("/Canvas/Target");
    ASSERT_TRUE(source && target);
    EXPECT_EQ(source->number, 7);
    EXPECT_FLOAT_EQ(source->ratio, 2.0f);
    EXPECT_TRUE(source->flag);
    EXPECT_EQ(source->other.Get(), h.Find("/Canvas/Target"));
    ASSERT_EQ(source->others.size(), 2u);
    EXPECT_EQ(source->others[0].Get(), h.Find("/Canvas/Panel"));

    std::vector<std::string> order;
    // Joins the four listeners wired in the scene text. One Invoke must run both kinds: three
    // strings reach Target, Panel is switched off, and `order` gets its single entry.
    source->fired.AddListener([&] { order.push_back("code"); });
    source->fired.Invoke();
    EXPECT_EQ(target->received, (std::vector<std::string>{"Ping", "Say hello", "Count 3"}));
    EXPECT_FALSE(h.Find("/Canvas/Panel")->ActiveSelf());
    EXPECT_EQ(order.size(), 1u);

    // `received` keeps growing, so the three entries left by `fired` must go before the next
    // comparison.
    target->received.clear();
    // Dropped records the names of both arguments in the order they are passed. Ping takes no
    // arguments and still runs after it, in the order of the scene's list.
    source->dropped.Invoke(h.Find("/Canvas/Source"), h.Find("/Canvas/Panel"));
    EXPECT_EQ(target->received, (std::vector<std::string>{"Dropped Source on Panel", "Ping"}))
        << "a listener without arguments may listen to a typed event";
}

TEST_F(SceneFileTest, BadDataIsReportedWithFileObjectAndName) {
    auto report = h.LoadText(R"({"objects": [
      {"name": "A", "colour": 1, "components": [
        {"type": "Nope"},
        {"type": "Probe", "numbr": 1, "number": "seven", "other": "/Missing",
         "fired": [{"target": "/A", "component": "Probe", "op": "Fly"},
                   {"target": "/A", "component": "Probe", "op": "Say"}]}]},
      {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "ratio": [1]}]}]}
    ]})");
    // The whole list is compared, so order matters too. The fault for "/Missing" comes after the
    // one for /B/C although it belongs to /A: references are looked up only after the plain fields
    // of all objects have been read.
    std::vector<std::string> expected = {
        "test.json: /A: unknown object key \"colour\"",
        "test.json: /A: unknown component type \"Nope\"",
        // fields in name order
        "test.json: /A: Probe.fired[0]: unknown operation \"Fly\" of Probe",
        "test.json: /A: Probe.fired[1]: Probe.Say(string) needs an \"arg\"",
        "test.json: /A: Probe.number: expected an integer, got a string \"seven\"",
        "test.json: /A: Probe.numbr: unknown field",
        "test.json: /B/C: Probe.ratio: expected a number, got a list",
        "test.json: /A: Probe.other: no object at \"/Missing\"",
    };
    EXPECT_EQ(report.faults, expected);
    ASSERT_NE(h.Get<Probe>("/A"), nullptr) << "the rest of the scene is built";
    EXPECT_EQ(h.Get<Probe>("/A")->number, 0) << "a bad value leaves the default";
    // Text that does not parse gives one fault holding the parser's message word for word, so a
    // change in the parser's wording fails here. Column 3 is the "o" of "{no", where the text
    // stops being a possible key.
    EXPECT_EQ(h.LoadText("{not json").faults,
              (std::vector<std::string>{"test.json: not valid JSON: parse error at line 1, column 3: syntax error while "
                                        "parsing object key - invalid literal; last read: '{no'; expected string "
                                        "literal"}));
}

// Adds a prefab file, Dialog, whose parts refer to each other. Text points at "./Button", a
// sibling listed after it, and Button's event switches off ".", so both show which object a
// relative path starts from.
class PrefabTest : public SceneFileTest {
protected:
    void SetUp() override {
        SceneFileTest::SetUp();
        // An ofstream creates a file but no folders, and a failed open throws nothing by default,
        // so the folder has to exist first.
        std::filesystem::create_directories(dir.Path() / "prefabs");
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before a test reads it.
        std::ofstream(dir.Path() / "prefabs" / "Dialog.json") << R"({"root": {"name": "Dialog", "children": [
            {"name": "Text", "components": [{"type": "Probe", "label": "text", "other": "./Button"}]},
            {"name": "Button", "components": [{"type": "Probe", "label": "button",
               "fired": [{"target": ".", "component": "SceneObject", "op": "SetActive", "arg": false}]}]}]}})";
    }
    // As a member it outlives the `local` harness that each test body builds on its path.
    ScratchFolder dir;
};

TEST_F(PrefabTest, PlacementsShareTheFileAndTakeOverrides) {
    // Built after SetUp has written the prefab, on the folder that contains "prefabs". The
    // inherited `h` was constructed before that file existed and is given no folder.
    Harness local(dir.Path());
    auto report = local.LoadText(R"({"objects": [
      {"prefab": "Dialog", "name": "First"},
      {"prefab": "Dialog", "name": "Second", "active": false,
       "overrides": [{"path": "Text", "components": {"Probe": {"label": "changed", "number": 2}}},
                     {"path": "Nowhere", "name": "x"}]}]})");
    ASSERT_EQ(report.faults.size(), 1u);
    // The bad path costs only its own override: the one for Text, listed before it, is still
    // applied, as the checks on secondText show.
    EXPECT_EQ(report.faults[0], "test.json: /Second: override path \"Nowhere\" is not in prefab Dialog");
    Probe* firstText = local.Get<Probe>("/First/Text");
    Probe* secondText = local.Get<Probe>("/Second/Text");
    ASSERT_TRUE(firstText && secondText);
    EXPECT_EQ(firstText->label, "text");
    EXPECT_EQ(secondText->label, "changed");
    EXPECT_EQ(secondText->number, 2);
    EXPECT_EQ(firstText->other.Get(), local.Find("/First/Button")) << "./ paths start at the placement";
    EXPECT_EQ(secondText->other.Get(), local.Find("/Second/Button"));
    EXPECT_FALSE(local.Find("/Second")->ActiveSelf());
    // The target "." is written on Button but means the root of the placement, so firing it
    // switches off /First and not the button.
    local.Get<Probe>("/First/Button")->fired.Invoke();
    EXPECT_FALSE(local.Find("/First")->ActiveSelf());
}

// Every placement reads the one parsed file: what one placement's overrides
// change must reach neither the file nor the placements after it.
TEST_F(PrefabTest, OverridesChangeOnlyTheirOwnPlacement) {
    // Variant's root is itself a placement of Dialog, so placing Variant goes through two files,
    // and the label "variant" comes from the override in the middle one.
    std::ofstream(dir.Path() / "prefabs" / "Variant.json") << R"({"root": {"prefab": "Dialog", "name": "Variant",
        "overrides": [{"path": "Text", "components": {"Probe": {"label": "variant"}}}]}})";
    Harness local(dir.Path());
    // Overrides are applied in order: the first renames Text to Caption and adds a second Probe,
    // and the next can then use the path "Caption". Plain comes after Changed so that anything
    // leaking into the shared file would show up in it.
    auto report = local.LoadText(R"({"objects": [
      {"prefab": "Dialog", "name": "Changed",
       "overrides": [{"path": "Text", "name": "Caption", "addComponents": [{"type": "Probe", "label": "added"}]},
                     {"path": "Caption", "components": {"Probe": {"number": 5}}},
                     {"path": "Button", "addChildren": [{"name": "Extra"}]}]},
      {"prefab": "Dialog", "name": "Plain"},
      {"prefab": "Variant", "name": "V"},
      {"prefab": "Variant"}]})");
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    SceneObject* caption = local.Find("/Changed/Caption");
    ASSERT_NE(caption, nullptr) << "a later override finds a node by the name an earlier one gave it";
    // The added component follows the prefab's own, and the override that names "Probe" has set
    // the number on the first of the two.
    std::vector<Probe*> probes = caption->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "text");
    EXPECT_EQ(probes[0]->number, 5);
    EXPECT_EQ(probes[1]->label, "added");
    EXPECT_NE(local.Find("/Changed/Button/Extra"), nullptr);

    // Each check mirrors one change made to Changed: the rename, the second Probe, the number 5
    // and the extra child must all be absent here.
    ASSERT_NE(local.Find("/Plain/Text"), nullptr);
    EXPECT_EQ(local.Find("/Plain/Text")->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(local.Get<Probe>("/Plain/Text")->number, 0);
    EXPECT_EQ(local.Find("/Plain/Button")->ChildCount(), 0u);
    EXPECT_EQ(local.Get<Probe>("/Plain/Text")->label, "text");
    ASSERT_NE(local.Get<Probe>("/V/Text"), nullptr) << "a prefab whose root places another takes the placement's name";
    EXPECT_EQ(local.Get<Probe>("/V/Text")->label, "variant");
    // A placement without a name keeps the one on the prefab's root, here "Variant" from
    // Variant.json and not "Dialog" from the file beneath it.
    ASSERT_NE(local.Get<Probe>("/Variant/Text"), nullptr);
    EXPECT_EQ(local.Get<Probe>("/Variant/Text")->label, "variant");
}

TEST_F(PrefabTest, AddedChildrenBelongToThePlacingFile) {
    Harness local(dir.Path());
    auto report = local.LoadText(R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe", "label": "scene"}]},
      {"prefab": "Dialog", "name": "Frame",
       "overrides": [{"path": "Text", "addChildren": [
          {"name": "Puzzle", "components": [{"type": "Probe", "label": "puzzle", "other": "/Frame/Button", "numbr": 1}],
           "children": [{"prefab": "Dialog", "name": "Inner"}]}]},
         {"path": ".", "addChildren": [{"name": "Last", "components": [{"type": "Probe", "other": "./Target"}]}]},
         {"path": "Button", "addChildren": {"name": "NotAList"}}]}]})");
    // The misshapen override is last in the scene text but first in this list, ahead of the
    // unknown field inside the child added by an earlier override.
    std::vector<std::string> expected = {
        "test.json: /Frame: override \"Button\": \"addChildren\" must be a list, got an object",
        "test.json: /Frame/Text/Puzzle: Probe.numbr: unknown field",
    };
    EXPECT_EQ(report.faults, expected) << "faults in added children name the scene file";
    SceneObject* frame = local.Find("/Frame");
    ASSERT_NE(frame, nullptr);
    // Text and Button from the prefab plus Last.
    ASSERT_EQ(frame->ChildCount(), 3u);
    EXPECT_EQ(frame->GetChild(2)->Name(), "Last") << "added after the prefab's own children";
    // "./Target" was written in the scene, so it leads to /Target. Had it started at the
    // placement, as the prefab's own "./Button" does, it would have meant /Frame/Target, which
    // does not exist.
    EXPECT_EQ(local.Get<Probe>("/Frame/Last")->other.Get(), local.Find("/Target")) << "./ starts where the scene's own do";
    Probe* puzzle = local.Get<Probe>("/Frame/Text/Puzzle");
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->other.Get(), local.Find("/Frame/Button"));
    EXPECT_EQ(local.Get<Probe>("/Frame/Text/Puzzle/Inner/Text")->other.Get(), local.Find("/Frame/Text/Puzzle/Inner/Button"))
        << "a prefab placed inside an added child starts its ./ paths at itself";
}

TEST_F(PrefabTest, InstantiatedCopyPointsAtItsOwnParts) {
    Harness local(dir.Path());
    local.LoadText(R"({"objects": [{"name": "Root", "children": [{"prefab": "Dialog", "name": "Template"}]}]})");
    SceneObject* root = local.Find("/Root");
    SceneObject* copy = local.Scenes().Instantiate(*local.Find("/Root/Template"), root);
    // Gives the copy a path of its own for the lookups below, apart from the template beside it.
    copy->SetName("Copy");
    EXPECT_EQ(root->ChildCount(), 2u);
    // References between parts of the template must be redirected to the matching parts of the
    // copy. If they were kept as they are, this would still be the template's Button, and the
    // event below would switch off the template.
    EXPECT_EQ(local.Get<Probe>("/Root/Copy/Text")->other.Get(), local.Find("/Root/Copy/Button"));
    local.Get<Probe>("/Root/Copy/Button")->fired.Invoke();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(local.Find("/Root/Template")->ActiveSelf());
}

TEST_F(SceneFileTest, TransformsAndRectangles) {
    h.LoadText(R"({"objects": [
      {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
        {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 200]},
         "children": [{"name": "Dot", "position": [10, 20, 0]}, {"name": "Two"}, {"name": "Three"}]}]},
      {"name": "World", "position": [100, 100, 0], "rotation": [0, 0, 90], "scale": [2, 2, 1],
       "children": [{"name": "Child", "position": [10, 0, 0]}]}]})");
    // The panel's anchors span the full width of the 1080 wide canvas at its bottom edge, so a
    // size of [0, 200] means no extra width and a height of 200. With the pivot at [0.5, 0] its
    // position is the middle of the bottom edge, (540, 0).
    SceneObject* panel = h.Find("/Canvas/Panel");
    EXPECT_EQ(panel->Position(), (Vector3{540, 0, 0}));
    EXPECT_EQ(panel->RectSize(), (Vector2{1080, 200}));
    // Only the lower edge moves: the top stays at 200, so the height falls to 50 and the pivot
    // rises to 150. The two points tested next lie just above and just below that edge.
    panel->Rect().SetOffsetMin({0, 150});  // a banner of 150 pushes it up
    EXPECT_EQ(panel->Position(), (Vector3{540, 150, 0}));
    EXPECT_EQ(panel->RectSize(), (Vector2{1080, 50}));
    EXPECT_TRUE(panel->ContainsWorldPoint({5, 160}));
    EXPECT_FALSE(panel->ContainsWorldPoint({5, 140}));

    // The local offset (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and
    // moved by (100, 100), which gives (100, 120).
    SceneObject* child = h.Find("/World/Child");
    Vector3 p = child->Position();
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 120, 1e-3);
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->Position().x, 0, 1e-3);
    EXPECT_NEAR(child->Position().y, 0, 1e-3);

    SceneObject* dot = h.Find("/Canvas/Panel/Dot");
    // Starting from Dot, Two, Three this gives Two, Three, Dot; index 0 then puts Dot back in
    // front.
    dot->SetAsLastSibling();
    EXPECT_EQ(dot->SiblingIndex(), 2);
    EXPECT_EQ(panel->GetChild(0)->Name(), "Two");
    dot->SetSiblingIndex(0);
    EXPECT_EQ(panel->GetChild(0), dot);
    // A new parent must leave the world position alone, even though World is moved, turned and
    // scaled, so the local values have to be worked out again.
    Vector3 before = dot->Position();
    dot->SetParent(h.Find("/World"));
    EXPECT_NEAR(dot->Position().x, before.x, 1e-3);
    EXPECT_NEAR(dot->Position().y, before.y, 1e-3);
}

}  // namespace
}  // namespace Engine
