/*
 * Loads small scenes from JSON, flattens them with `BuildDrawList` and checks the result: which
 * items appear, in what order, and with what colour, transform and clip. An item refers to its
 * mask by an index into the list's clips, with -1 for none. Three tests walk the scene straight
 * after loading it, one walks it from inside a running frame, and the last goes through a
 * `Renderer` to see when a list reaches the backend. Systems added to the runtime are locals of
 * their test, so they are removed before it returns.
 */
#include "engine/render/scene_drawer.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

// An Image with a colour and no sprite. The colour doubles as a name tag: "#ff0000" comes back as
// {1, 0, 0, 1}, which tells the test which box an item came from.
Json Colored(const std::string& hex) { return ImageComponent({{"color", hex}}); }

// A fault in the scene text fails the test with the first fault's message, so a mistake in the
// JSON is not taken for a wrong draw list.
class SceneDrawerTest : public ::testing::Test {
protected:
    void Load(const std::string& json) {
        auto report = h.LoadText(json);
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
    }
    Harness h;
    DrawList list;
};

// The walk goes depth first, a parent before its children and siblings in order, which gives Back,
// Inside, Label, Front. Group adds no item, having no graphic of its own.
TEST_F(SceneDrawerTest, HierarchyOrderMasksAndGroupAlpha) {
    Json hidden = Box("Hidden", 0, 0, 50, 50, Json::array({Colored("#00ff00")}));
    hidden["active"] = false;
    Load(CanvasScene(Json::array({
        Box("Back", 0, 0, 1080, 1920, Json::array({Colored("#ff0000")})),
        Box("Group", 100, 100, 600, 600, Json::array({Json{{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
            Json::array({Box("Window", 100, 100, 200, 200,
                             Json::array({Colored("#ffffff"), Json{{"type", "Mask"}, {"showMaskGraphic", false}}}),
                             Json::array({Box("Inside", -50, -50, 400, 400, Json::array({Colored("#0000ff")})),
                                          Box("Label", 0, 0, 200, 50,
                                              Json::array({Json{{"type", "Text"}, {"text", "Ωμέγα"}}}))})),
                         hidden})),
        Box("Front", 0, 0, 10, 10, Json::array({Colored("#ffff00")})),
    })));
    BuildDrawList(h.Scenes(), list);

    ASSERT_EQ(list.items.size(), 4u) << "the mask's own graphic and the inactive object are not drawn";
    EXPECT_EQ(list.items[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.items[0].clip, -1);
    EXPECT_EQ(list.items[1].color, (Color{0, 0, 1, 0.5f})) << "the group's alpha multiplies";
    EXPECT_EQ(list.items[2].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[2].text, "Ωμέγα");
    EXPECT_EQ(list.items[3].color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(list.items[3].clip, -1) << "the clip ends with the mask's subtree";

    ASSERT_EQ(list.clips.size(), 1u);
    EXPECT_EQ(list.items[1].clip, 0);
    EXPECT_EQ(list.items[2].clip, 0);
    // Group starts at 100 and Window at 100 within it, so the clip starts at 200 and, being 200
    // wide, ends at 400. The mask clips even though its own graphic is not shown.
    EXPECT_EQ(list.clips[0].min, (Vector2{200, 200}));
    EXPECT_EQ(list.clips[0].max, (Vector2{400, 400}));
}

TEST_F(SceneDrawerTest, NestedMasksIntersectAndPreserveAspectFitsTheSprite) {
    Load(CanvasScene(Json::array({
        Box("Outer", 0, 0, 500, 500, Json::array({Colored("#ffffff"), Json{{"type", "Mask"}}}),
            Json::array({Box("Inner", 300, 300, 500, 500, Json::array({Colored("#ffffff"), Json{{"type", "Mask"}}}),
                             Json::array({Box("Button", 0, 0, 200, 200,
                                              Json::array({ImageComponent(
                                                  {{"sprite", "ui/button_primary"}, {"preserveAspect", true}})}))}))})),
    })));
    BuildDrawList(h.Scenes(), list);
    ASSERT_EQ(list.clips.size(), 2u);
    // Outer covers 0 to 500 and Inner 300 to 800, so what they share is 300 to 500. The inner clip
    // is stored already intersected, so an item needs just one index.
    EXPECT_EQ(list.clips[1].min, (Vector2{300, 300}));
    EXPECT_EQ(list.clips[1].max, (Vector2{500, 500}));
    ASSERT_EQ(list.items.size(), 3u);
    const DrawItem& button = list.items[2];
    ASSERT_NE(button.sprite, nullptr);
    // A 320 x 112 sprite in a 200 x 200 box: full width, centred vertically.
    EXPECT_NEAR(button.max.x - button.min.x, 200, 0.01f);
    // The width sets the scale: 200 / 320 = 0.625, and 112 * 0.625 = 70. The 130 left over is
    // split evenly, so the sprite runs from 65 to 135, and those two add up to the 200 checked
    // next.
    EXPECT_NEAR(button.max.y - button.min.y, 70, 0.01f);
    EXPECT_NEAR(button.min.y + button.max.y, 200, 0.01f) << "centred in the box, whose pivot is its lower-left corner";
}

// The walk places each object from its parent's placement; what it draws must
// be what each object's own LocalToWorld and DrawColor say, to the last bit.
TEST_F(SceneDrawerTest, PlacementsAndColoursFromTheWalkMatchEachObjectsOwn) {
    // The chain mixes what could make two ways of computing a placement drift apart: uneven
    // scales, turns at several levels, and Piece, which has no rectangle, between two objects that
    // have one.
    Json spun = Box("Spun", 40, 60, 300, 200, Json::array({Json{{"type", "CanvasGroup"}, {"alpha", 0.7}}, Colored("#80ff40")}),
                    Json::array({Box("Folded", 10, 20, 120, 80, Json::array({Colored("#ffffff")}),
                                     Json::array({Json{{"name", "Piece"}, {"position", {5, 7, 0}}, {"scale", {1.5, 0.5, 1}},
                                                       {"rotation", {0, 0, 33}},
                                                       {"children", Json::array({Box("Under", 3, 4, 30, 40,
                                                                                     Json::array({Colored("#ff00ff")}))})}}}))}));
    spun["rotation"] = {0, 0, 17};
    spun["scale"] = {1.25, 0.8, 1};
    // Turns about x and y as well as z, so the object is tilted out of the canvas plane and not
    // merely spun in it.
    spun["children"][0]["rotation"] = {25, 40, -8};
    // The third group in the chain, after 0.9 on Panel and 0.7 on Spun. Combining the three in
    // another order could round differently in the last bits.
    spun["children"][0]["components"].push_back(Json{{"type", "CanvasGroup"}, {"alpha", 0.3}});
    Load(CanvasScene(Json::array({Box("Panel", 100, 200, 800, 900,
                                      Json::array({Json{{"type", "CanvasGroup"}, {"alpha", 0.9}}}),
                                      Json::array({spun}))})));
    BuildDrawList(h.Scenes(), list);
    const char* paths[] = {"/Canvas/Panel/Spun", "/Canvas/Panel/Spun/Folded", "/Canvas/Panel/Spun/Folded/Piece/Under"};
    ASSERT_EQ(list.items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(paths[i]);
        const SceneObject* o = h.Find(paths[i]);
        Affine2D m = o->LocalToWorld();
        const Affine2D& drawn = list.items[i].transform;
        // Compared with == and no tolerance, so the walk has to do the same arithmetic in the same
        // order as `LocalToWorld`. A rewrite that is equal only on paper can fail here.
        EXPECT_TRUE(m.a == drawn.a && m.b == drawn.b && m.c == drawn.c && m.d == drawn.d && m.tx == drawn.tx &&
                    m.ty == drawn.ty);
        EXPECT_EQ(list.items[i].color, o->GetComponent<Image>()->DrawColor());
        Vector2 size = o->RectSize();
        EXPECT_EQ(list.items[i].max - list.items[i].min, size);
    }
    // Without a turn in the result, the comparisons above could pass on plain, unrotated
    // placements.
    EXPECT_NE(list.items[2].transform.b, 0) << "the piece turns what is under it";
}

TEST_F(SceneDrawerTest, ObjectsDestroyedOrHiddenDuringTheFrameAreNotDrawnInIt) {
    Load(CanvasScene(Json::array({Box("Keep", 0, 0, 100, 100, Json::array({Colored("#ff0000")})),
                                  Box("Gone", 0, 0, 100, 100, Json::array({Colored("#00ff00")}),
                                      Json::array({Box("Child", 0, 0, 10, 10, Json::array({Colored("#0000ff")}))})),
                                  Box("Hidden", 0, 0, 100, 100, Json::array({Colored("#ffffff")}))})));
    DrawList drawn;
    // Runs the walk as a system of the frame, because the state under test, destroyed but not yet
    // freed, exists only until the frame ends.
    struct Drawer : FrameSystem {
        const SceneManager* scenes;
        DrawList* out;
        void OnDraw() override { BuildDrawList(*scenes, *out); }
    } drawer;
    drawer.scenes = &h.Scenes();
    drawer.out = &drawn;
    h.GetRuntime().AddSystem(&drawer, SystemOrder::Drawing);
    h.Step();
    ASSERT_EQ(drawn.items.size(), 4u);
    // Posted so that the changes happen inside the next step, ahead of its drawing. Child is not
    // named here: it has to vanish along with its parent.
    h.GetRuntime().Post([this] {
        h.Scenes().Destroy(h.Find("/Canvas/Gone"));  // its memory stays until the frame ends
        h.Find("/Canvas/Hidden")->GetComponent<Image>()->SetEnabled(false);
    });
    h.Step();
    // The same list held 4 items after the first step, so this also shows that a walk starts the
    // list over and does not add to it.
    ASSERT_EQ(drawn.items.size(), 1u);
    EXPECT_EQ(drawn.items[0].color, (Color{1, 0, 0, 1}));
    h.GetRuntime().RemoveSystem(&drawer);
}

// Counts what reaches the screen.
class CountingBackend : public RenderBackend {
public:
    CanvasView View() const override { return CanvasView(540, 960); }
    void Render(const DrawList& list) override {
        ++renders;
        last = list;
    }
    // Hands over the flag and clears it in one go, so setting it once accounts for one extra
    // drawing.
    bool TakeDamage() override { return std::exchange(damaged, false); }
    // Writes no file. Screenshots have their own count, so they cannot be mistaken for drawn
    // frames.
    bool RenderToPng(const DrawList& list, const std::filesystem::path&, std::string&) override {
        ++shots;
        last = list;
        return true;
    }
    int renders = 0;
    int shots = 0;
    bool damaged = false;
    DrawList last;
};

TEST_F(SceneDrawerTest, RendererDrawsOnlyFramesThatChanged) {
    Load(CanvasScene(Json::array({Box("Box", 0, 0, 100, 100, Json::array({Colored("#ff0000")}))})));
    CountingBackend backend;
    Renderer renderer(h.Scenes(), backend);
    h.GetRuntime().AddSystem(&renderer, SystemOrder::Drawing);
    h.Step(5);
    EXPECT_EQ(backend.renders, 1) << "four frames without a change cost no drawing";
    h.Find("/Canvas/Box")->GetComponent<Image>()->color = {0, 1, 0, 1};
    h.Step();
    EXPECT_EQ(backend.renders, 2);
    EXPECT_EQ(backend.last.items.at(0).color, (Color{0, 1, 0, 1}));
    // The scene has not changed since the last drawing, so the damage alone must bring about this
    // one.
    backend.damaged = true;  // an uncovered window
    h.Step();
    EXPECT_EQ(backend.renders, 3);

    renderer.SetOnDemand(true);
    // The backend last received the green box. An empty list in the screenshot below therefore
    // proves that the scene was walked again when the shot was taken.
    h.Find("/Canvas/Box")->SetActive(false);
    h.Step(3);
    EXPECT_EQ(backend.renders, 3) << "on demand, frames are not drawn";
    std::string error;
    EXPECT_TRUE(renderer.SaveScreenshot("unused.png", error));
    EXPECT_EQ(backend.shots, 1);
    EXPECT_TRUE(backend.last.items.empty()) << "the screenshot shows the scene as it stands";
    h.GetRuntime().RemoveSystem(&renderer);
}

}  // namespace
}  // namespace Engine
