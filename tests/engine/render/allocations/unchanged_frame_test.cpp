// A frame where nothing changed is recognised by rebuilding the draw list and
// comparing it; that rebuild must not allocate, texts and sprites included.
// A program of its own, since the allocation counter replaces operator new.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/allocations/allocation_counter.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

class NullBackend : public RenderBackend {
public:
    CanvasView View() const override { return CanvasView(540, 960); }
    void Render(const DrawList&) override { ++renders; }
    bool TakeDamage() override { return false; }
    bool RenderToPng(const DrawList&, const std::filesystem::path&, std::string&) override { return true; }
    int renders = 0;
};

TEST_F(UiTest, UnchangedFrameAllocatesNothing) {
    Json question{{"type", "Text"}, {"text", "Which weighs more, a kilo of feathers or a kilo of stones?"}};
    Load(CanvasScene(Json::array({
        Box("Panel", 0, 0, 1080, 1000, Json::array({ImageComponent({{"sprite", "ui/button_primary"}})}),
            Json::array({Box("Question", 40, 400, 1000, 300, Json::array({question})),
                         Box("Masked", 0, 0, 500, 500, Json::array({ImageComponent(), Json{{"type", "Mask"}}}),
                             Json::array({Box("Hint", 0, 0, 400, 100,
                                              Json::array({Json{{"type", "Text"},
                                                                {"text", "Look at the question once more"}}}))}))})),
    })));
    NullBackend backend;
    Renderer renderer(h.Scenes(), backend);
    renderer.OnDraw();
    renderer.OnDraw();  // both lists have held this frame once
    ASSERT_EQ(backend.renders, 1);
    ASSERT_EQ(renderer.LastList().items.size(), 4u);
    int allocations = AllocationsIn([&] {
        for (int i = 0; i < 10; ++i) renderer.OnDraw();
    });
    EXPECT_EQ(backend.renders, 1);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace Engine
