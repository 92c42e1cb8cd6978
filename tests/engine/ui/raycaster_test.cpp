/*
 * Checks which objects a point on the canvas hits and in what order, using scenes of overlapping
 * boxes. NamesAt runs HitTestAll over the loaded scenes and keeps its order, so the expected lists
 * read from topmost to bottommost. One test also reads the depths from RaycastAll, and another
 * compares the hits with each object's own ContainsWorldPoint over a grid of points. Load steps
 * one frame before a point is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

class RaycasterTest : public UiTest {
protected:
    std::vector<std::string> NamesAt(Vector2 p) {
        std::vector<std::string> names;
        for (SceneObject* o : HitTestAll(h.Scenes(), p)) names.push_back(o->Name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycasterTest, TopmostFirstInReverseDrawingOrder) {
    Load(CanvasScene(Json::array({
        Box("Back", 0, 0, 1080, 1920, Json::array({ImageComponent()}),
            Json::array({Box("Panel", 100, 100, 500, 500, Json::array({ImageComponent()}),
                             Json::array({Box("Deep", 0, 0, 200, 200, Json::array({ImageComponent()}))}))})),
        Box("Front", 150, 150, 100, 100, Json::array({ImageComponent()})),
    })));
    // Positions add up through the parents: Deep starts at Panel's corner and covers 100 to 300 on
    // both axes, so (200, 200) lies in all four boxes, while (450, 450) lies only in Panel and
    // Back.
    EXPECT_EQ(NamesAt({200, 200}), (Names{"Front", "Deep", "Panel", "Back"}));
    EXPECT_EQ(NamesAt({450, 450}), (Names{"Panel", "Back"}));
    EXPECT_EQ(NamesAt({1000, 1900}), (Names{"Back"}));
    EXPECT_TRUE(NamesAt({-5, 100}).empty()) << "outside the canvas";

    // Reordering siblings changes what is on top.
    h.Find("/Canvas/Front")->SetAsFirstSibling();
    // As first sibling, Front is drawn before Back and its children, so it moves from the head of
    // the list to its end.
    EXPECT_EQ(NamesAt({200, 200}), (Names{"Deep", "Panel", "Back", "Front"}));

    std::vector<RaycastResult> results;
    RaycastAll(h.Scenes(), {200, 200}, results);
    ASSERT_EQ(results.size(), 4u);
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_GT(results[i - 1].depth, results[i].depth);
}

TEST_F(RaycasterTest, OnlyActiveEnabledTargetsOutsideBlockingGroupsHit) {
    // Text needs this flag set to take hits, as Label without it shows; an image takes them unless
    // the flag is false.
    Json textOn{{"type", "Text"}, {"raycastTarget", true}};
    Load(CanvasScene(Json::array({
        Box("Plain", 0, 0, 100, 100, Json::array({ImageComponent()})),
        Box("NoTarget", 0, 0, 100, 100, Json::array({ImageComponent({{"raycastTarget", false}})})),
        Box("Label", 0, 0, 100, 100, Json::array({Json{{"type", "Text"}, {"text", "caption"}}})),
        Box("HitLabel", 0, 0, 100, 100, Json::array({textOn})),
        Box("Hidden", 0, 0, 100, 100, Json::array({ImageComponent()})),
        Box("DisabledImage", 0, 0, 100, 100, Json::array({ImageComponent({{"enabled", false}})})),
        Box("Passive", 0, 0, 100, 100,
            Json::array({ImageComponent(), Json{{"type", "CanvasGroup"}, {"blocksRaycasts", false}}}),
            Json::array({Box("PassiveChild", 0, 0, 100, 100, Json::array({ImageComponent()}))})),
        Box("Faded", 0, 0, 100, 100,
            Json::array({ImageComponent({{"color", "#ffffff00"}}), Json{{"type", "CanvasGroup"}, {"alpha", 0}}})),
        Box("NoGraphic", 0, 0, 100, 100),
    })));
    h.Find("/Canvas/Hidden")->SetActive(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Faded", "HitLabel", "Plain"}))
        << "invisible elements still block; inactive, disabled, non-target and pass-through ones do not";

    // Passive comes back together with its child, since the group's flag covered both. The child
    // is drawn after its parent and so is listed before it.
    h.Find("/Canvas/Passive")->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    h.Find("/Canvas/HitLabel")->SetActive(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Faded", "PassiveChild", "Passive", "Plain"}));
}

TEST_F(RaycasterTest, MaskClipsHitsOnItsDescendants) {
    Load(CanvasScene(Json::array({Box("Viewport", 100, 100, 200, 200, Json::array({ImageComponent(), Json{{"type", "Mask"}}}),
                                      Json::array({Box("Content", 0, -300, 200, 800, Json::array({ImageComponent()}))}))})));
    // Content spans y -200 to 600 on the canvas and the viewport 100 to 300, so the points at 50
    // and 500 lie inside Content and are lost only to the mask.
    EXPECT_EQ(NamesAt({150, 150}), (Names{"Content", "Viewport"}));
    EXPECT_TRUE(NamesAt({150, 50}).empty()) << "content below the viewport is clipped";
    EXPECT_TRUE(NamesAt({150, 500}).empty()) << "and above it";
}

// The walk builds transforms itself; it must agree with the scene's own
// point test for rotated, scaled and nested rectangles.
TEST_F(RaycasterTest, AgreesWithTheObjectsOwnPointTestUnderTransforms) {
    Json inner = Box("Inner", 20, 10, 120, 60, Json::array({ImageComponent()}));
    inner["rect"]["pivot"] = {0.3, 0.8};
    inner["rotation"] = {0, 0, -30};
    inner["scale"] = {1.5, 0.5, 1};
    Json outer = Box("Outer", 300, 600, 400, 300, Json::array({ImageComponent()}), Json::array({inner}));
    outer["rect"]["anchorMin"] = {0.2, 0.1};
    outer["rect"]["anchorMax"] = {0.4, 0.3};
    outer["rect"]["pivot"] = {0.5, 0.5};
    outer["rotation"] = {0, 0, 25};
    outer["scale"] = {0.8, 1.2, 1};
    Load(CanvasScene(Json::array({outer})));

    SceneObject* innerObject = h.Find("/Canvas/Outer/Inner");
    SceneObject* outerObject = h.Find("/Canvas/Outer");
    int innerHits = 0, checked = 0;
    for (float x = 0; x <= 1080; x += 12) {
        for (float y = 0; y <= 1920; y += 12) {
            auto hits = HitTestAll(h.Scenes(), {x, y});
            bool inInner = std::find(hits.begin(), hits.end(), innerObject) != hits.end();
            bool inOuter = std::find(hits.begin(), hits.end(), outerObject) != hits.end();
            ASSERT_EQ(inInner, innerObject->ContainsWorldPoint({x, y})) << "at " << x << ", " << y;
            ASSERT_EQ(inOuter, outerObject->ContainsWorldPoint({x, y})) << "at " << x << ", " << y;
            innerHits += inInner;
            ++checked;
        }
    }
    // After both scales the inner rectangle covers 120 * 60 * 0.75 * 0.96 = 5184 square units and
    // a grid cell 144, so about 36 samples should land in it. Without this check, agreement on
    // misses alone would pass.
    EXPECT_GT(innerHits, 20) << "the sample grid must cross the inner rectangle";
}

TEST_F(RaycasterTest, RectangleScaledToNothingTakesNoHits) {
    Json popup = Box("Popup", 0, 0, 1080, 1920, Json::array({ImageComponent()}));
    popup["scale"] = {0, 0, 1};
    Load(CanvasScene(Json::array({popup})));
    // The pivot is the lower-left corner, so the box shrinks to the point (0, 0); even that point
    // must not count as a hit.
    EXPECT_TRUE(NamesAt({0, 0}).empty());
    EXPECT_TRUE(NamesAt({540, 960}).empty());
}

}  // namespace
}  // namespace Engine
