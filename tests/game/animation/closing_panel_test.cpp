// A dialog on its way out, tapped through the pointer path: while its Scaler
// shrinks it, its buttons take no taps; its dim backdrop fades with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/animation/fader.h"
#include "game/animation/scaler.h"
#include "recorder.h"

namespace Engine {
namespace {

using Resources::Scripts::Animation::Fader;
using Resources::Scripts::Animation::Scaler;

// The backdrop (a full-canvas image with a Fader) and, over it, a dialog that
// rests at a fifth of its size and closes itself when its shrink ends.
class ClosingPanelTest : public UiTest {
protected:
    void SetUp() override {
        RegisterRecorder();
        Json tap = Json::array({Json{{"target", "/Log"}, {"component", "Recorder"}, {"op", "Mark"}, {"arg", "tap"}}});
        Json backdropTap = Json::array({Json{{"target", "/Log"}, {"component", "Recorder"}, {"op", "Mark"}, {"arg", "backdrop"}}});
        Json dialog = Box("Dialog", 340, 760, 400, 400,
                          Json::array({ImageComponent(),
                                       Json{{"type", "Scaler"}, {"scalePercent", 400}, {"transitionTime", 0.25},
                                            {"bouncingScale", true},
                                            {"scaleEndedReverse", Json::array({Json{{"target", "/Canvas/Dialog"},
                                                                                    {"op", "SetActive"},
                                                                                    {"arg", false}}})}}}),
                          Json::array({Box("WatchVideo", 0, 0, 400, 400,
                                           Json::array({ImageComponent(), Json{{"type", "Button"}, {"onClick", tap}}}))}));
        dialog["scale"] = {0.2, 0.2, 1};
        dialog["rect"]["pivot"] = {0.5, 0.5};
        dialog["rect"]["anchoredPosition"] = {540, 960};
        Json scene = Json::parse(CanvasScene(Json::array(
            {Box("Backdrop", 0, 0, 1080, 1920,
                 Json::array({ImageComponent(), Json{{"type", "Button"}, {"onClick", backdropTap}},
                              Json{{"type", "Fader"}, {"fadeTime", 0.25}}})),
             dialog})));
        scene["objects"].push_back(Json{{"name", "Log"}, {"components", Json::array({Json{{"type", "Recorder"}}})}});
        Load(scene.dump());
        dialogObject = h.Find("/Canvas/Dialog");
        scaler = h.Get<Scaler>("/Canvas/Dialog");
        fader = h.Get<Fader>("/Canvas/Backdrop");
        log = h.Get<Recorder>("/Log");
        ASSERT_TRUE(dialogObject && scaler && fader && log);
    }
    // As the menu opens a panel: activate it, then start its Scaler.
    void OpenDialog() {
        dialogObject->SetActive(true);
        scaler->StartScalingObject();
        h.StepSeconds(0.4);
        ASSERT_NEAR(dialogObject->LocalScale().x, 1.0f, 1e-4f);
    }
    float BackdropAlpha() { return CanvasGroup::GroupAlpha(*h.Find("/Canvas/Backdrop")); }

    SceneObject* dialogObject = nullptr;
    Scaler* scaler = nullptr;
    Fader* fader = nullptr;
    Recorder* log = nullptr;
};

TEST_F(ClosingPanelTest, AClosingDialogsButtonsTakeNoTaps) {
    OpenDialog();
    Tap({540, 960});
    EXPECT_EQ(log->Whats(), std::vector<std::string>{"tap"}) << "an open dialog's button works";

    scaler->StartScalingObject();  // closing
    h.Step(3);
    EXPECT_TRUE(scaler->Closing());
    Tap({540, 960});
    EXPECT_EQ(log->Whats(), (std::vector<std::string>{"tap", "backdrop"})) << "the tap falls to what lies below";
    h.StepSeconds(0.3);
    EXPECT_FALSE(dialogObject->ActiveSelf());

    OpenDialog();
    Tap({540, 960});
    EXPECT_EQ(log->Whats().back(), "tap") << "opened again, it takes taps again";
}

TEST_F(ClosingPanelTest, TheBackdropFadesWithTheDialogAndStaysWhenShownAgain) {
    OpenDialog();
    scaler->StartScalingObject();
    fader->FadeOut();
    h.Step(7);  // about half of the quarter second
    EXPECT_TRUE(h.Find("/Canvas/Backdrop")->ActiveSelf()) << "still there while the dialog shrinks";
    EXPECT_GT(BackdropAlpha(), 0.2f);
    EXPECT_LT(BackdropAlpha(), 0.8f);
    h.StepSeconds(0.3);
    EXPECT_FALSE(h.Find("/Canvas/Backdrop")->ActiveSelf());
    EXPECT_FALSE(dialogObject->ActiveSelf());
    h.Find("/Canvas/Backdrop")->SetActive(true);
    EXPECT_FLOAT_EQ(BackdropAlpha(), 1.0f) << "shown again at its own alpha";

    fader->FadeOut();
    h.Step(5);
    fader->StopFade();  // a dialog opened over the fading backdrop keeps it
    h.StepSeconds(0.5);
    EXPECT_TRUE(h.Find("/Canvas/Backdrop")->ActiveSelf());
    EXPECT_FLOAT_EQ(BackdropAlpha(), 1.0f);
}

}  // namespace
}  // namespace Engine
