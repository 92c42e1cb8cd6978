// Deep hierarchies: a chain of thousands of objects loads whole (in time linear
// in its length), frames run, it is drawn and destroyed; data nested past the
// loader's limit is refused with one fault; and a chain far deeper, built in
// code, is drawn and destroyed without recursion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/scene_drawer.h"
#include "probe.h"
#include "support/harness.h"

namespace Engine {
namespace {

// A chain of rectangles `depth` objects deep, an Image on the last one.
std::string Chain(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) {
        text += R"({"name": "N", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]})";
        text += i + 1 < depth ? R"(, "children": [)" : R"(, "components": [{"type": "Image"}])";
    }
    text += "}";
    for (int i = 0; i + 1 < depth; ++i) text += "]}";
    return text + "]}";
}

int DepthBelow(const SceneObject* object) {
    int depth = 0;
    for (; object; object = object->ChildCount() ? object->GetChild(0) : nullptr) ++depth;
    return depth;
}

TEST(DeepScene, AChainOfThousandsLoadsRunsDrawsAndGoes) {
    Harness h;
    LoadReport report = h.LoadText(Chain(3000));
    ASSERT_TRUE(report.faults.empty()) << report.faults.front();
    ASSERT_EQ(h.Scenes().Roots().size(), 1u);
    std::weak_ptr<SceneObject> root = h.Scenes().Roots()[0];
    EXPECT_EQ(DepthBelow(root.lock().get()), 3000);
    h.Step(2);
    DrawList list;
    BuildDrawList(h.Scenes(), list);
    ASSERT_EQ(list.items.size(), 1u) << "the leaf's image";
    EXPECT_FLOAT_EQ(list.items[0].max.x - list.items[0].min.x, 1080) << "stretched through every level";

    h.LoadText(R"({"objects": [{"name": "Next"}]})");
    h.Step();
    EXPECT_TRUE(root.expired()) << "the chain is released with the old scene";
    EXPECT_NE(h.Find("/Next"), nullptr);
}

TEST(DeepScene, ObjectsPastTheDepthLimitAreLeftOutWithOneFault) {
    RegisterProbe();
    Harness h;
    LoadReport report = h.LoadText(Chain(SceneBuilder::MaxObjectDepth + 100));
    ASSERT_EQ(report.faults.size(), 1u);
    const std::string& fault = report.faults[0];
    EXPECT_TRUE(fault.starts_with("test.json: /N/N/N/")) << fault.substr(0, 80);
    EXPECT_TRUE(fault.ends_with(": objects nest deeper than " + std::to_string(SceneBuilder::MaxObjectDepth) +
                                " levels; this one and its children are left out"))
        << fault.substr(fault.size() - 120);
    SceneObject* root = h.Scenes().Roots()[0].get();
    EXPECT_EQ(DepthBelow(root), SceneBuilder::MaxObjectDepth);
    // The limit is what keeps the walks that still recurse within the stack.
    h.Step();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(h.Scenes().FindByName("Missing", true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_TRUE(h.Tap("/N"));
    SceneObject* copy = h.Scenes().Instantiate(*root, nullptr);
    EXPECT_EQ(DepthBelow(copy), SceneBuilder::MaxObjectDepth);
}

TEST(DeepScene, APrefabAsDeepAsTheLimitIsPlacedWhole) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.Path() / "prefabs");
    // The chain's objects list, unwrapped into the prefab's root.
    std::string chain = Chain(SceneBuilder::MaxObjectDepth - 1);
    std::string root = chain.substr(std::string(R"({"objects": [)").size());
    root.resize(root.size() - 2);
    std::ofstream(dir.Path() / "prefabs" / "Deep.json") << R"({"root": )" << root << "}";
    Harness h(dir.Path());
    LoadReport report = h.LoadText(R"({"objects": [{"name": "Holder", "children": [
        {"prefab": "Deep", "name": "Placed"}, {"name": "Extra", "children": [{"prefab": "Deep"}]}]}]})");
    ASSERT_EQ(report.faults.size(), 1u) << "the second placement, a level lower, ends past the limit";
    EXPECT_TRUE(report.faults[0].ends_with("objects nest deeper than " + std::to_string(SceneBuilder::MaxObjectDepth) +
                                           " levels; this one and its children are left out"));
    EXPECT_EQ(DepthBelow(h.Find("/Holder")), SceneBuilder::MaxObjectDepth);
    h.Step();
}

TEST(DeepScene, AChainBuiltInCodeFarPastTheLimitIsDrawnAndDestroyed) {
    Harness h;
    h.LoadText(R"({"objects": []})");
    SceneObject* root = h.Scenes().CreateObject("Root");
    SceneObject* last = root;
    for (int i = 0; i < 200000; ++i) last = h.Scenes().CreateObject("N", last);
    std::weak_ptr<SceneObject> watch = root->shared_from_this();
    h.Step();
    DrawList list;
    BuildDrawList(h.Scenes(), list);
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(last->Path().size(), std::string("/Root").size() + 200000 * std::string("/N").size());
    h.Scenes().Destroy(root);
    h.Step();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace Engine
