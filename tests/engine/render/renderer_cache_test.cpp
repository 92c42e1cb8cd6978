// A scene change lets the drawing caches go of what the next scene cannot
// draw, and keeps what it can, hidden objects included.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/render/sdl_render_backend.h"
#include "support/harness.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

struct Item {
    const char* sprite;  // or null for a label
    const char* text;
    bool active = true;
};

std::string CanvasScene(std::initializer_list<Item> items) {
    Json children = Json::array();
    int i = 0;
    for (const Item& item : items) {
        Json component = item.sprite ? Json{{"type", "Image"}, {"sprite", item.sprite}}
                                     : Json{{"type", "Text"}, {"text", item.text}, {"fontSize", 40}};
        children.push_back({{"name", "Item" + std::to_string(i)},
                            {"active", item.active},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                      {"anchoredPosition", {0, 200 * i++}}, {"size", {400, 150}}}},
                            {"components", Json::array({component})}});
    }
    Json canvas{{"name", "Canvas"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                {"components", Json::array({Json{{"type", "Canvas"}}})},
                {"children", children}};
    return Json{{"objects", Json::array({canvas})}}.dump();
}

class RendererCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
        std::string error;
        backend = SdlRenderBackend::Offscreen(540, 960, FontSet::Standard(ContentDir()), error);
        ASSERT_NE(backend, nullptr) << error;
        renderer = std::make_unique<Renderer>(h.Scenes(), *backend);
        h.GetRuntime().AddSystem(renderer.get(), SystemOrder::Drawing);
    }
    void TearDown() override {
        h.GetRuntime().RemoveSystem(renderer.get());
        renderer.reset();
        backend.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void Show(std::initializer_list<Item> items) {
        LoadReport report = h.LoadText(CanvasScene(items));
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        h.Step(2);
    }

    Harness h;
    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererCacheTest, ASceneChangeKeepsWhatTheNextSceneCanDrawAndReleasesTheRest) {
    Show({{"ui/button_primary", nullptr}, {"ui/dialog_panel", nullptr}, {nullptr, "Shared"}, {nullptr, "Only here"}});
    ASSERT_EQ(backend->CachedTextures(), 2u);
    ASSERT_EQ(backend->CachedLabels(), 2u);

    // The panel is hidden in the next scene (a dialog not yet open): its texture stays.
    Show({{"ui/button_primary", nullptr}, {"ui/dialog_panel", nullptr, false}, {nullptr, "Shared"}});
    EXPECT_EQ(backend->CachedTextures(), 2u);
    EXPECT_EQ(backend->CachedLabels(), 1u) << "\"Only here\" is no text of the new scene";

    Show({{"levels/wheel/wooden_wheel", nullptr}});
    EXPECT_EQ(backend->CachedTextures(), 1u) << "only the wheel is left";
    EXPECT_EQ(backend->CachedLabels(), 0u);
}

TEST_F(RendererCacheTest, ALabelThatScalesKeepsOnlyTheSizeItIsDrawnAt) {
    // Two labels of one text: one scales in (a dialog popping up), one stays.
    Show({{nullptr, "Caption"}, {nullptr, "Caption"}});
    ASSERT_EQ(backend->CachedLabels(), 1u);
    SceneObject* caption = h.Find("/Canvas/Item0");
    ASSERT_NE(caption, nullptr);
    for (float scale : {0.5f, 0.6f, 0.75f, 0.9f}) {
        caption->SetLocalScale({scale, scale, 1});
        h.Step();
        EXPECT_EQ(backend->CachedLabels(), 2u) << "at scale " << scale << ": the size drawn now and the still one";
    }
    caption->SetLocalScale({1, 1, 1});
    h.Step();
    // Back at the still one's size: no miss, so the last size passed waits
    // for the scene change that finds it undrawn.
    EXPECT_EQ(backend->CachedLabels(), 2u);

    Show({{nullptr, "Caption"}});
    Show({{nullptr, "Caption"}});
    EXPECT_EQ(backend->CachedLabels(), 1u);
}

}  // namespace
}  // namespace Engine
