/*
 * Presses a button through simulated pointer input and checks its clicks, selection, scale and
 * tint. The fixture loads a canvas where the button sits under a panel with a CanvasGroup, and
 * counts clicks with a listener added in code beside one wired in scene data. The later tests
 * change the button or the groups above it, by setter or by direct field write, and read the tint
 * back. A direct write is followed by a frame step before its tint is checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        Json button{{"type", "Button"},
                    {"onClick", Json::array({Json{{"target", "/Canvas/Flag"}, {"component", "SceneObject"},
                                                  {"op", "SetActive"}, {"arg", false}}})}};
        // The button covers x 100 to 400 and y 100 to 220, so (200, 150) hits it, while (800, 800)
        // and (700, 150) hit only the panel. Flag stands outside the panel, so it starts with no
        // group above it.
        Load(CanvasScene(Json::array({
            Box("Panel", 0, 0, 1080, 1000, Json::array({Json{{"type", "CanvasGroup"}}}),
                Json::array({Box("Ok", 100, 100, 300, 120, Json::array({ImageComponent(), button}),
                                 Json::array({Box("Label", 0, 0, 300, 120,
                                                  Json::array({Json{{"type", "Text"}, {"text", "OK"}}}))}))})),
            Box("Flag", 0, 1500, 10, 10),
        })));
        ok = h.Get<Button>("/Canvas/Panel/Ok");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use `ok` without
        // checking it again.
        ASSERT_NE(ok, nullptr);
        ok->onClick.AddListener([this] { ++clicks; });
    }
    Button* ok = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickRunsCodeAndSceneListenersAndSelectsTheButton) {
    Tap({200, 150});  // on the label, which lets the press through to the button
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(h.Find("/Canvas/Flag")->ActiveSelf()) << "the listener wired in scene data ran";
    EXPECT_EQ(EventSystem::CurrentSelected(), h.Find("/Canvas/Panel/Ok"));

    Tap({800, 800});  // on the panel, which cannot be selected
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(ButtonTest, HeldButtonShrinksAndTintsThenRestores) {
    SceneObject* o = h.Find("/Canvas/Panel/Ok");
    Image* image = o->GetComponent<Image>();
    Down({200, 150});
    EXPECT_FLOAT_EQ(o->LocalScale().x, ok->pressScale);
    EXPECT_EQ(image->tint, ok->pressedColor);
    Up({200, 150});
    EXPECT_FLOAT_EQ(o->LocalScale().x, 1);
    EXPECT_EQ(image->tint, ok->normalColor);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrReleasedOutside) {
    ok->SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ok->TargetGraphic()->tint, ok->disabledColor);
    EXPECT_FLOAT_EQ(h.Find("/Canvas/Panel/Ok")->LocalScale().x, 1) << "a disabled button does not react to presses";

    ok->SetInteractable(true);
    h.Get<CanvasGroup>("/Canvas/Panel")->interactable = false;
    h.Step();
    Tap({200, 150});
    EXPECT_EQ(clicks, 0) << "a canvas group above switches its buttons off";
    EXPECT_EQ(ok->TargetGraphic()->tint, ok->disabledColor);

    h.Get<CanvasGroup>("/Canvas/Panel")->interactable = true;
    // Pressed on the button but released at x 700, beyond its right edge at 400. The full tap
    // afterwards counts, which shows that the missing click came from the release point and not
    // from a group still switched off.
    Down({200, 150});
    Up({700, 150});
    EXPECT_EQ(clicks, 0);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
}

// The tint follows changes rather than being worked out every frame: each way
// the groups above a button can change must reach it.
TEST_F(ButtonTest, TintFollowsEveryChangeOfTheGroupsAbove) {
    SceneObject* panel = h.Find("/Canvas/Panel");
    auto* group = panel->GetComponent<CanvasGroup>();
    // Reads the graphic again on each call, so each check sees the colour of that moment.
    auto tint = [this] { return ok->TargetGraphic()->tint; };

    group->SetInteractable(false);
    EXPECT_EQ(tint(), ok->disabledColor) << "at once, without a frame";
    group->SetEnabled(false);
    EXPECT_EQ(tint(), ok->normalColor) << "a disabled group takes nothing away";
    group->SetEnabled(true);
    EXPECT_EQ(tint(), ok->disabledColor);

    SceneObject* button = h.Find("/Canvas/Panel/Ok");
    button->SetParent(h.Find("/Canvas"));
    EXPECT_EQ(tint(), ok->normalColor) << "moved out from under the group";
    button->SetParent(panel);
    EXPECT_EQ(tint(), ok->disabledColor) << "and back under it";

    // Lets the first group allow presses again, so that from here on only the group added to Flag
    // can disable the button.
    group->SetInteractable(true);
    SceneObject* flag = h.Find("/Canvas/Flag");
    auto* added = flag->AddComponent<CanvasGroup>();
    button->SetParent(flag);
    EXPECT_EQ(tint(), ok->normalColor);
    added->interactable = false;  // written directly: seen in the next frame calls
    h.Step();
    EXPECT_EQ(tint(), ok->disabledColor);
    // Switching the object off and on must work the tint out again from the groups above, not fall
    // back to the normal colour.
    flag->SetActive(false);
    flag->SetActive(true);
    EXPECT_EQ(tint(), ok->disabledColor) << "enabled again under a group that disallows";
}

}  // namespace
}  // namespace Engine
