// While a scene shows, the next one in the list is readied through the real
// loader and the real caches: its first frame rasterises nothing again, the
// drop at the scene change keeps what was readied for the scene that comes and
// lets it go when another comes, a sprite a component shows only once it
// starts is readied from its list, and a broken next scene readies nothing and
// still loads with its fault.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/render/renderer.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "support/harness.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// A canvas with one image per sprite and one label per text, stacked.
std::string CanvasScene(std::initializer_list<const char*> sprites, std::initializer_list<const char*> texts) {
    Json children = Json::array();
    int i = 0;
    auto add = [&](Json component) {
        children.push_back({{"name", "Item" + std::to_string(i)},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                                      {"anchoredPosition", {0, 200 * i++}}, {"size", {400, 150}}}},
                            {"components", Json::array({component})}});
    };
    for (const char* sprite : sprites) add({{"type", "Image"}, {"sprite", sprite}});
    for (const char* text : texts) add({{"type", "Text"}, {"text", text}, {"fontSize", 40}});
    Json canvas{{"name", "Canvas"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                {"components", Json::array({Json{{"type", "Canvas"}}})},
                {"children", children}};
    return Json{{"objects", Json::array({canvas})}}.dump();
}

// A content folder of its own scenes, with the real sprites.
std::filesystem::path Content(const ScratchFolder& folder, const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::filesystem::path root = folder.Path() / "content";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directory_symlink(ContentDir() / "sprites", root / "sprites");
    for (const auto& [name, text] : scenes) std::ofstream(root / "scenes" / (name + ".json")) << text;
    return root;
}

// Puts `face` on its object's Image when it starts, as a card game deals a
// picked face: the scene's data never names it on an Image.
class FacePicker : public SceneComponent {
public:
    static void Bind(ClassBinder<FacePicker>& b) { b.Field("face", &FacePicker::face); }
    void OnStart() override {
        if (auto* image = Object()->GetComponent<Image>()) image->SetSprite(Face());
    }
    void SpritesToShow(std::vector<ShowableSprite>& out) const override { out.push_back({Face(), Object()}); }

    std::string face;

private:
    SpriteRef Face() const { return Object()->Scene()->GetRuntime().GetAssets()->LoadSprite(face); }
};

class NextSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
    }
    void TearDown() override {
        if (h) h->GetRuntime().RemoveSystem(renderer.get());
        renderer.reset();
        backend.reset();
        h.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void Start(const std::vector<std::pair<std::string, std::string>>& scenes) {
        h = std::make_unique<Harness>(Content(folder, scenes));
        std::vector<SceneInfo> list;
        for (const auto& scene : scenes) list.push_back({scene.first, "scenes/" + scene.first + ".json"});
        h->Scenes().SetSceneList(list);
        std::string error;
        backend = SdlRenderBackend::Offscreen(540, 960, FontSet::Standard(ContentDir()), error);
        ASSERT_NE(backend, nullptr) << error;
        renderer = std::make_unique<Renderer>(h->Scenes(), *backend);
        h->GetRuntime().AddSystem(renderer.get(), SystemOrder::Drawing);
    }
    // Loads a scene and draws its first frame.
    void Show(int buildIndex) {
        h->Scenes().LoadScene(buildIndex);
        h->Step();
        ASSERT_EQ(h->Scenes().ActiveSceneBuildIndex(), buildIndex);
    }
    // Frames go on while the worker rasterises, until the next scene is ready.
    void Prepare() {
        for (int frame = 0; frame < 3000 && !renderer->NextScene().Ready(); ++frame) {
            h->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(renderer->NextScene().Ready());
    }

    ScratchFolder folder;
    std::unique_ptr<Harness> h;
    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(NextSceneTest, TheNextSceneDrawsWhatWasReadiedAndTheDropKeepsItOnlyForThatScene) {
    Start({{"a", CanvasScene({"ui/button_primary"}, {"Here"})},
           {"b", CanvasScene({"levels/wheel/wooden_wheel", "ui/dialog_panel"}, {"Next"})},
           {"c", CanvasScene({"ui/button_secondary"}, {})}});
    Show(0);
    Prepare();
    EXPECT_EQ(renderer->NextScene().Target(), 1);
    EXPECT_EQ(backend->CachedTextures(), 3u) << "the button shown, and the wheel and panel readied";
    EXPECT_EQ(backend->CachedLabels(), 2u);
    const std::size_t rasterised = backend->RasterisedSprites();
    EXPECT_EQ(rasterised, 3u);

    Show(1);
    EXPECT_EQ(backend->RasterisedSprites(), rasterised) << "the first frame of b rasterised again";
    EXPECT_EQ(backend->CachedTextures(), 2u) << "a's button went with a";
    EXPECT_EQ(backend->CachedLabels(), 1u);

    // c is readied while b shows, but a comes back instead: c's texture goes.
    Prepare();
    EXPECT_EQ(renderer->NextScene().Target(), 2);
    EXPECT_EQ(backend->CachedTextures(), 3u);
    Show(0);
    EXPECT_EQ(backend->CachedTextures(), 1u) << "only a's button";
    EXPECT_EQ(backend->CachedLabels(), 1u);
}

TEST_F(NextSceneTest, ASpriteAComponentShowsWhenItStartsIsReadiedFromItsList) {
    ComponentRegistry::Global().Register<FacePicker>("FacePicker");
    Json dealt = Json::parse(CanvasScene({"ui/dialog_panel"}, {}));
    dealt["objects"][0]["children"][0]["components"].push_back({{"type", "FacePicker"}, {"face", "levels/wheel/wooden_wheel"}});
    Start({{"a", CanvasScene({"ui/button_primary"}, {})}, {"dealt", dealt.dump()}});
    Show(0);
    Prepare();
    const std::size_t rasterised = backend->RasterisedSprites();
    EXPECT_EQ(rasterised, 3u) << "a's button, the panel the data names and the face the component lists";

    Show(1);
    EXPECT_EQ(backend->RasterisedSprites(), rasterised) << "the dealt face was rasterised at the first frame";
    EXPECT_EQ(backend->CachedTextures(), 1u) << "only the face shown stays";
}

TEST_F(NextSceneTest, ABrokenNextSceneReadiesNothingAndStillLoadsWithItsFault) {
    Start({{"a", CanvasScene({"ui/button_primary"}, {})}, {"broken", R"({"objects": [{"name": "Canvas",)"}});
    Show(0);
    Prepare();
    EXPECT_EQ(backend->CachedTextures(), 1u);
    EXPECT_EQ(backend->RasterisedSprites(), 1u);
    EXPECT_FALSE(h->Logs().AnyErrorContains("broken.json")) << "the look-ahead reports no fault of its own";

    Show(1);
    std::size_t faults = 0;
    for (const std::string& line : h->Logs().ErrorLines()) faults += line.find("scenes/broken.json") != std::string::npos;
    EXPECT_EQ(faults, 1u) << "the load reports the broken file once";
    EXPECT_EQ(backend->CachedTextures(), 0u);
}

}  // namespace
}  // namespace Engine
