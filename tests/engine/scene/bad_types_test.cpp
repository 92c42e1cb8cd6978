// Scene and prefab values of the wrong JSON type, each of which once ended the
// process with an uncaught type error. Every one is now a reported fault, and
// the objects after it are still built.
#include <gtest/gtest.h>

#include <fstream>

#include "probe.h"
#include "support/harness.h"

namespace Engine {
namespace {

// Feeds the scene loader JSON values of the wrong type or out of range, and checks both the
// reported faults and the objects built despite them. Each case pairs a prefab root with one scene
// entry; the fixture writes the prefab to a scratch folder, a Harness on that folder loads the
// scene text, and the report is compared with the case. The prefab must be on disk before the load
// that places it. Two further tests use the same fixture without a case, to check the values that
// end up in the built objects.
struct BadTypeCase {
    const char* name;
    const char* prefab;  // the root object of prefabs/P.json
    const char* scene;   // one entry of the scene's "objects"
    // Compared as a whole list, so wording, number and order all count: a second fault from the
    // same value, as in the addChildren case, must be listed too, in the order reported.
    std::vector<std::string> faults;
    const char* built;  // an object that must exist afterwards
};

class BadTypeTest : public ::testing::TestWithParam<BadTypeCase> {
protected:
    void SetUp() override { RegisterProbe(); }
    // The root is pasted in unparsed, so it must be complete JSON text. The stream is a temporary
    // that closes at the end of its statement, so the file is fully written before a Harness reads
    // it.
    void WritePrefab(const std::string& root) {
        std::filesystem::create_directories(dir.Path() / "prefabs");
        std::ofstream(dir.Path() / "prefabs" / "P.json") << R"({"root": )" + root + "}";
    }
    ScratchFolder dir;
};

TEST_P(BadTypeTest, IsReportedAndTheLoadGoesOn) {
    const BadTypeCase& c = GetParam();
    WritePrefab(c.prefab);
    Harness h(dir.Path());
    // The case's entry is followed by a comma and a healthy object, so it must be exactly one JSON
    // object. "After" exists only if the loader carries on past the fault.
    LoadReport report = h.LoadText(std::string(R"({"objects": [)") + c.scene + R"(, {"name": "After"}]})");
    EXPECT_EQ(report.faults, c.faults);
    EXPECT_NE(h.Find(c.built), nullptr) << "expected " << c.built << " to be built";
    EXPECT_NE(h.Find("/After"), nullptr) << "the objects after the fault are built";
}

const char* const Plain = R"({"name": "P", "children": [{"name": "Text", "components": [{"type": "Probe"}]}]})";

// The file named in a fault is not always the one holding the bad value: an override that meets a
// bad "rect" or "children" in prefab P is reported against test.json. An object without a usable
// name appears as "?" in the fault but is built as "Object", hence /Object/Child. The case names
// become part of the test names, so they must be unique and use only characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Values, BadTypeTest,
    ::testing::Values(
        BadTypeCase{"ObjectNameNotAString", Plain, R"({"name": 5, "children": [{"name": "Child"}]})",
                    {"test.json: /?: \"name\" must be a string, got an integer"}, "/Object/Child"},
        BadTypeCase{"ChildNameNotAStringOnAnOverridePath",
                    R"({"name": "P", "children": [{"name": 7}, {"name": "Text"}]})",
                    R"({"prefab": "P", "name": "Placed", "overrides": [{"path": "Text", "tag": "Found"}]})",
                    {"prefabs/P.json: /Placed/?: \"name\" must be a string, got an integer"}, "/Placed/Text"},
        BadTypeCase{"PrefabRectNotAnObject", R"({"name": "P", "rect": [1, 2]})",
                    R"({"prefab": "P", "name": "Placed", "rect": {"size": [4, 4]}})",
                    {"prefabs/P.json: /Placed: \"rect\" must be an object; the placement's rect is used alone"},
                    "/Placed"},
        BadTypeCase{"OverrideRectOverARectThatIsNotAnObject", R"({"name": "P", "children": [{"name": "Text", "rect": 3}]})",
                    R"({"prefab": "P", "name": "Placed", "overrides": [{"path": "Text", "rect": {"size": [1, 1]}}]})",
                    {"test.json: /Placed: override \"Text\": its \"rect\" in prefab P is not an object; the "
                     "override's is used alone"},
                    "/Placed/Text"},
        BadTypeCase{"OverrideOverAComponentWhoseTypeIsNotAString",
                    R"({"name": "P", "children": [{"name": "Text", "components": [{"type": 5}, {"type": "Probe"}]}]})",
                    R"({"prefab": "P", "name": "Placed", "overrides": [{"path": "Text",
                        "components": {"Probe": {"label": "changed"}}}]})",
                    {"prefabs/P.json: /Placed/Text: a component needs a \"type\" (a string)"}, "/Placed/Text"},
        BadTypeCase{"OverrideComponentFieldsNotAnObject", Plain,
                    R"({"prefab": "P", "name": "Placed", "overrides": [{"path": "Text", "components": {"Probe": 5}}]})",
                    {"test.json: /Placed: override \"Text\": components.Probe must be an object of fields, got an "
                     "integer"},
                    "/Placed/Text"},
        BadTypeCase{"AddChildrenWhereChildrenIsNotAList", R"({"name": "P", "children": [{"name": "Text", "children": 5}]})",
                    R"({"prefab": "P", "name": "Placed", "overrides": [{"path": "Text", "addChildren": [{"name": "New"}]}]})",
                    {"test.json: /Placed: override \"Text\": its \"children\" in prefab P is not a list",
                     "prefabs/P.json: /Placed/Text: \"children\" must be a list, got an integer"},
                    "/Placed/Text"},
        BadTypeCase{"ListenerComponentNotAString", Plain,
                    R"({"name": "A", "components": [{"type": "Probe",
                        "fired": [{"target": "/A", "component": 5, "op": "Ping"}]}]})",
                    {"test.json: /A: Probe.fired[0]: a listener needs \"target\" (object path), \"component\" and "
                     "\"op\" (strings)"},
                    "/A"}),
    [](const auto& p) { return std::string(p.param.name); });

// Being a TEST_F, this has no parameter, so GetParam() must not be called here.
TEST_F(BadTypeTest, OverridesStillReachTheirTargetsPastBadSiblings) {
    // Both bad values come before what the override looks for: a child named 7 ahead of "Text",
    // and a component of type 5 ahead of the Probe. A search that stopped at the first bad entry
    // would miss its target.
    WritePrefab(R"({"name": "P", "children": [{"name": 7}, {"name": "Text", "components": [{"type": 5}, {"type": "Probe"}]}]})");
    Harness h(dir.Path());
    h.LoadText(R"({"objects": [{"prefab": "P", "name": "Placed", "overrides": [
        {"path": "Text", "tag": "Found", "components": {"Probe": {"label": "changed"}}}]}]})");
    SceneObject* text = h.Find("/Placed/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Tag(), "Found");
    ASSERT_NE(text->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(text->GetComponent<Probe>()->label, "changed");
}

TEST_F(BadTypeTest, NumbersBeyondTheFieldsRangeAreRefused) {
    Harness h(dir.Path());
    // 1e39 and -1e300 fit a double but not a float, whose limit is about 3.4e38; 1e10 is past a
    // 32-bit int's 2147483647.
    LoadReport report = h.LoadText(R"({"objects": [{"name": "A", "position": [1, 1e39, 0],
        "components": [{"type": "Probe", "number": 1e10, "ratio": -1e300},
                       {"type": "Probe", "fired": [{"target": "/A", "component": "Probe", "op": "Count", "arg": 1e39}]}]}]})");
    // Position comes first, then the components in list order. Items count from 0, so the 1e39 in
    // [1, 1e39, 0] is item 1.
    std::vector<std::string> expected = {
        "test.json: /A: position: expected a vector [x, y, z], got a list whose item 1 is 1e+39 (beyond float's range)",
        "test.json: /A: Probe.number: expected an integer within int's range, got 10000000000.0",
        "test.json: /A: Probe.ratio: expected a number within float's range, got -1e+300",
        "test.json: /A: Probe.fired[0]: a listener's \"arg\" must be a number (within int or float range), string, "
        "boolean or {\"object\": path}",
    };
    EXPECT_EQ(report.faults, expected);
    Probe* probe = h.Get<Probe>("/A");
    ASSERT_NE(probe, nullptr);
    // A refused number leaves the field at 0; it is neither clamped to the limit nor wrapped.
    EXPECT_EQ(probe->number, 0);
    EXPECT_EQ(probe->ratio, 0.0f);
    // One bad item refuses the whole vector: the valid x of 1 is not applied either.
    EXPECT_EQ(h.Find("/A")->LocalPosition(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace Engine
