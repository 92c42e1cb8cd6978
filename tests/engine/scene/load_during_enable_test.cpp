// A scene load asked for while no frame runs happens at once, also from inside
// the creation pass of the scene being loaded: the component that asked is
// destroyed under its own OnEnable and must not be queued for a start.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

class SkipOnEnable : public SceneComponent {
public:
    int target = 1;
    static void Bind(ClassBinder<SkipOnEnable>& b) { b.Field("target", &SkipOnEnable::target); }
    void OnEnable() override { Object()->Scene()->LoadScene(target); }
};

TEST(LoadDuringEnable, TheReplacedSceneLeavesNothingToStart) {
    ComponentRegistry::Global().Register<SkipOnEnable>("SkipOnEnable");
    ScratchFolder dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    std::ofstream(dir.Path() / "scenes" / "intro.json")
        << R"({"objects": [{"name": "Splash", "components": [{"type": "SkipOnEnable", "target": 1}]}]})";
    std::ofstream(dir.Path() / "scenes" / "next.json") << R"({"objects": [{"name": "Menu"}]})";

    Harness h(dir.Path());
    h.Scenes().SetSceneList({{"Intro", "scenes/intro.json"}, {"Next", "scenes/next.json"}});
    h.Scenes().LoadScene(0);
    EXPECT_EQ(h.Scenes().ActiveSceneName(), "Next");
    EXPECT_EQ(h.Find("/Splash"), nullptr);
    ASSERT_NE(h.Find("/Menu"), nullptr);
    h.Step(2);  // the start pass must not reach the splash's freed component
    EXPECT_EQ(h.Scenes().ComponentCount(), 0u);
}

}  // namespace
}  // namespace Engine
