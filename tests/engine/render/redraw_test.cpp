// A frame where no object changed takes its draw list from the graphics the
// last walk reached, without walking the scene again. Every kind of change a
// frame can make must still reach the screen: each case below changes one
// thing between two frames of the real loop and checks that what the
// renderer handed the backend is what a fresh walk of the scene draws.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

// Stands in for the screen: it draws nothing, but keeps a copy of the last list handed to it and
// counts the hand-overs. The count shows whether a frame drew at all, the copy shows what it drew.
class ListBackend : public RenderBackend {
public:
    CanvasView View() const override { return CanvasView(540, 960); }
    void Render(const DrawList& list) override {
        last = list;
        ++renders;
    }
    // With no damage reported, a rise in `renders` has to come from the renderer's own view of the
    // scene, not from a window that needs repainting.
    bool TakeDamage() override { return false; }
    bool RenderToPng(const DrawList&, const std::filesystem::path&, std::string&) override { return true; }
    DrawList last;
    int renders = 0;
};

// Gives each case below something whose change shows. Inside spans -50 to 350 in a Window 200
// wide, so losing the mask alters the drawing. Window's sprite is 320 x 112 in a square box, so
// `preserveAspect` alters its shape. Faint starts at alpha 0 and Hidden inactive, so that a case
// can bring each of them up.
std::string Scene() {
    Json faint = Box("Faint", 0, 0, 100, 100, Json::array({ImageComponent({{"color", "#ffffff00"}})}));
    Json hidden = Box("Hidden", 0, 0, 100, 100, Json::array({ImageComponent({{"color", "#00ff00"}})}));
    hidden["active"] = false;
    // Piece has no rectangle: it is placed by its position alone, which the position and rotation
    // cases rely on.
    Json piece{{"name", "Piece"},
               {"components", Json::array({Json{{"type", "SpriteRenderer"}, {"sprite", "ui/button_primary"}}})}};
    return CanvasScene(Json::array({
        Box("Back", 0, 0, 1080, 1920, Json::array({ImageComponent({{"color", "#ff0000"}})})),
        Box("Group", 100, 100, 600, 600, Json::array({Json{{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
            Json::array({Box("Window", 100, 100, 200, 200,
                             Json::array({ImageComponent({{"sprite", "ui/button_primary"}}), Json{{"type", "Mask"}}}),
                             Json::array({Box("Inside", -50, -50, 400, 400,
                                              Json::array({ImageComponent({{"color", "#0000ff"}})})),
                                          Box("Label", 0, 0, 200, 50,
                                              Json::array({Json{{"type", "Text"}, {"text", "Which is heavier?"}}}))})),
                         faint, hidden})),
        piece,
    }));
}

// The helpers are public because the cases reach the fixture through a `RedrawTest&`. Inside a
// test body, which belongs to a derived class, such a reference gives no access to protected
// members.
class RedrawTest : public UiTest {
public:
    // The scene afresh, with a renderer that has drawn it and seen a frame go by unchanged.
    void Start() {
        // Start runs once per case within a single test, so the renderer of the case before must
        // leave the runtime first. Assigning a new one straight away would destroy the old one
        // while the runtime still held its pointer.
        TearDown();
        renderer = std::make_unique<Renderer>(h.Scenes(), backend);
        h.GetRuntime().AddSystem(renderer.get(), SystemOrder::Drawing);
        Load(Scene());
        h.Step(2);
    }
    void TearDown() override {
        // The null check lets Start call this before there is a renderer, and lets the test
        // framework call it again at the end. Removal comes before the reset, since the runtime
        // was given a bare pointer.
        if (renderer) h.GetRuntime().RemoveSystem(renderer.get());
        renderer.reset();
    }
    template <typename T>
    T& On(std::string_view path) {
        T* t = h.Get<T>(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    SceneObject& Object(std::string_view path) { return *h.Find(path); }
    Harness& Harn() { return h; }

    // Declared before the renderer, which is built on it, so that it is destroyed after it. It
    // outlives a single Start, so `renders` adds up over several and is compared with an earlier
    // reading, not with a fixed number.
    ListBackend backend;
    std::unique_ptr<Renderer> renderer;
};

// The count is read after Start, whose own frames draw the scene for the first time. Five further
// steps must leave it where it was.
TEST_F(RedrawTest, AFrameWithNothingChangedDrawsNothing) {
    Start();
    const int renders = backend.renders;
    h.Step(5);
    EXPECT_EQ(backend.renders, renders);
}

// Each case gets a scene and a renderer of its own, so changes do not pile up and a failure points
// at one kind of change. A new property or operation that affects drawing needs a row here.
TEST_F(RedrawTest, EveryKindOfChangeReachesTheScreen) {
    struct Case {
        const char* what;
        std::function<void(RedrawTest&)> change;
    };
    // The rows capture nothing and are handed the fixture, so a lambda looks up its objects when
    // it runs, in the scene that Start has just loaded.
    const Case cases[] = {
        {"an image's colour", [](RedrawTest& t) { t.On<Image>("/Canvas/Back").color = {0, 1, 0, 1}; }},
        {"an image's tint", [](RedrawTest& t) { t.On<Image>("/Canvas/Back").tint = {0.5f, 0.5f, 0.5f, 1}; }},
        {"a transparent image turning opaque",
         [](RedrawTest& t) { t.On<Image>("/Canvas/Group/Faint").color.a = 1; }},
        {"an image's sprite", [](RedrawTest& t) { t.On<Image>("/Canvas/Group/Window").sprite = nullptr; }},
        {"an image's slicing", [](RedrawTest& t) { t.On<Image>("/Canvas/Group/Window").sliceBorder = 8; }},
        {"an image's aspect", [](RedrawTest& t) { t.On<Image>("/Canvas/Group/Window").preserveAspect = true; }},
        {"a text", [](RedrawTest& t) { t.On<Text>("/Canvas/Group/Window/Label").text = "Neither"; }},
        {"a text's size", [](RedrawTest& t) { t.On<Text>("/Canvas/Group/Window/Label").fontSize = 20; }},
        {"a text's alignment",
         [](RedrawTest& t) { t.On<Text>("/Canvas/Group/Window/Label").alignment = TextAnchor::MiddleCenter; }},
        {"a text's caret", [](RedrawTest& t) { t.On<Text>("/Canvas/Group/Window/Label").caret = true; }},
        {"a sprite renderer's colour", [](RedrawTest& t) { t.On<SpriteRenderer>("/Canvas/Piece").color.a = 0.25f; }},
        {"a sprite renderer's size", [](RedrawTest& t) { t.On<SpriteRenderer>("/Canvas/Piece").size = {30, 40}; }},
        {"a canvas group's alpha", [](RedrawTest& t) { t.On<CanvasGroup>("/Canvas/Group").alpha = 1; }},
        {"a mask hiding its graphic",
         [](RedrawTest& t) { t.On<Mask>("/Canvas/Group/Window").showMaskGraphic = false; }},
        {"a graphic disabled", [](RedrawTest& t) { t.On<Image>("/Canvas/Back").SetEnabled(false); }},
        {"a mask disabled", [](RedrawTest& t) { t.On<Mask>("/Canvas/Group/Window").SetEnabled(false); }},
        {"an object shown", [](RedrawTest& t) { t.Object("/Canvas/Group/Hidden").SetActive(true); }},
        {"an object hidden", [](RedrawTest& t) { t.Object("/Canvas/Group").SetActive(false); }},
        {"a rectangle moved",
         [](RedrawTest& t) { t.Object("/Canvas/Group").Rect().anchoredPosition = {300, 300}; }},
        {"a rectangle resized", [](RedrawTest& t) { t.Object("/Canvas/Group/Window").Rect().sizeDelta = {50, 50}; }},
        {"a position", [](RedrawTest& t) { t.Object("/Canvas/Piece").SetLocalPosition({10, 20, 0}); }},
        {"a world position", [](RedrawTest& t) { t.Object("/Canvas/Piece").SetPosition({500, 600, 0}); }},
        {"a rotation", [](RedrawTest& t) { t.Object("/Canvas/Piece").SetLocalEulerAngles({0, 0, 45}); }},
        {"a fold", [](RedrawTest& t) { t.Object("/Canvas/Group").SetEulerAngles({0, 60, 0}); }},
        {"a scale", [](RedrawTest& t) { t.Object("/Canvas/Group").SetLocalScale({2, 2, 1}); }},
        {"an order", [](RedrawTest& t) { t.Object("/Canvas/Back").SetAsLastSibling(); }},
        {"a parent", [](RedrawTest& t) { t.Object("/Canvas/Group/Window/Label").SetParent(&t.Object("/Canvas")); }},
        {"an object created",
         [](RedrawTest& t) {
             // All these steps fall between two frames, so the next frame has to draw the finished
             // object: parented, 10 by 10, with its Image.
             SceneObject* o = t.Harn().Scenes().CreateObject("New", &t.Object("/Canvas"));
             o->EnableRect(true);
             o->Rect().sizeDelta = {10, 10};
             o->AddComponent<Image>();
         }},
        {"a component added", [](RedrawTest& t) { t.Object("/Canvas/Group").AddComponent<Image>(); }},
        {"an object copied",
         [](RedrawTest& t) { t.Harn().Scenes().Instantiate(t.Object("/Canvas/Back"), &t.Object("/Canvas/Group")); }},
        {"an object destroyed", [](RedrawTest& t) { t.Harn().Scenes().Destroy(&t.Object("/Canvas/Group/Window")); }},
        {"another scene",
         [](RedrawTest& t) {
             // Here the whole scene is replaced, so nothing the last walk reached may be drawn
             // again.
             t.Harn().LoadText(CanvasScene(Json::array({Box("Only", 0, 0, 10, 10, Json::array({ImageComponent()}))})));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        // A copy, because the step below makes the backend overwrite `last`.
        const DrawList before = backend.last;
        c.change(*this);
        h.Step();
        DrawList fresh;
        BuildDrawList(h.Scenes(), fresh);
        // Guards the table itself. If a change left the drawing as it was, the check after this
        // one would pass even with a renderer that had missed the change.
        EXPECT_NE(fresh, before) << "the case changes nothing that is drawn";
        EXPECT_EQ(backend.last, fresh);
        // And the frame after, with nothing changed since, still draws it.
        h.Step();
        // Asks the renderer, not the backend: an unchanged frame hands nothing over, so
        // `backend.last` would still hold the list of the frame before and prove nothing about
        // this one.
        EXPECT_EQ(renderer->LastList(), fresh);
    }
}

}  // namespace
}  // namespace Engine
