/*
 * Draws and runs a full-screen test ad out of ordinary scene objects, and builds the banner bar
 * from the same panel and label helpers. OnCreate lays out the visuals and keeps pointers to the
 * parts that change; OnFrame counts the time down and Refresh copies the state into those parts.
 * The countdown's end and the closing are reported through two callbacks, which the owner sets.
 * Once closed, the overlay ignores further frames and clicks and destroys its own object.
 */
#include "engine/ads/test_ad_overlay.h"

#include <cmath>

#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// A child stretched over the parent, inset by the given margins (left, bottom, right, top).
SceneObject* AddPanel(SceneManager& scenes, SceneObject* parent, const std::string& name, Vector2 anchorMin,
                      Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    SceneObject* o = scenes.CreateObject(name, parent);
    o->EnableRect(true);
    RectLayout& r = o->Rect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    // Position and size start at zero and the anchors are in place before the offsets, because the
    // offsets are measured from the anchors. The close button, anchored at the bottom centre with
    // offsets -260, 160 and 260, 320, comes out 520 wide and 160 tall.
    r.sizeDelta = {0, 0};
    r.SetOffsetMin(offsetMin);
    r.SetOffsetMax(offsetMax);
    return o;
}

Text* AddLabel(SceneObject* o, const std::string& text, int size, Color color) {
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->bold = true;
    t->color = color;
    return t;
}

// Opaque: nothing of the game shows through a full-screen ad.
constexpr Color Backdrop{0.08f, 0.08f, 0.12f, 1.0f};
constexpr Color Marker{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Color White{1, 1, 1, 1};

}  // namespace

void TestAdOverlay::Bind(ClassBinder<TestAdOverlay>& b) {
    b.Field("title", &TestAdOverlay::title);
    b.Field("countdownSeconds", &TestAdOverlay::countdownSeconds);
    b.Field("rewarded", &TestAdOverlay::rewarded);
    b.Field("autoClose", &TestAdOverlay::autoClose);
    b.Operation("Close", &TestAdOverlay::Close);
}

void TestAdOverlay::OnCreate() {
    // The countdown length and the title are read once here, so both must be set before this runs;
    // later changes to them have no effect on the ad.
    _left = countdownSeconds;
    SceneObject* root = Object();
    SceneManager& scenes = *root->Scene();
    root->EnableRect(true);
    root->Rect() = RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // The backdrop takes every pointer hit, so nothing of the game under it reacts.
    root->AddComponent<Image>()->color = Backdrop;

    AddLabel(AddPanel(scenes, root, "TestAdMark", {0, 1}, {1, 1}, {40, -360}, {-40, -160}), "TEST AD", 120, Marker);
    AddLabel(AddPanel(scenes, root, "Title", {0, 0.5f}, {1, 0.5f}, {40, 60}, {-40, 260}), title, 64, White);
    _countdown = AddLabel(AddPanel(scenes, root, "Countdown", {0, 0.5f}, {1, 0.5f}, {40, -200}, {-40, 0}), "", 96,
                          White);
    _closeButton = AddPanel(scenes, root, "CloseButton", {0.5f, 0}, {0.5f, 0}, {-260, 160}, {260, 320});
    _closeButton->AddComponent<Image>()->color = Marker;
    _closeButton->AddComponent<Button>()->onClick.AddListener(Listener(&TestAdOverlay::Close));
    _closeLabel = AddLabel(AddPanel(scenes, _closeButton, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", 56,
                           Backdrop);
    Refresh();
}

void TestAdOverlay::OnFrame() {
    if (_closed || CountdownDone()) return;
    // Unscaled time keeps the countdown going while the game's own time is slowed or stopped.
    _left -= Time::UnscaledDeltaTime();
    if (CountdownDone()) {
        // The last step usually overshoots, say from 0.01 to -0.006, so the value is pinned to 0
        // before the callback can read SecondsLeft.
        _left = 0;
        if (onCountdownEnd) onCountdownEnd();
    }
    Refresh();
    // Close comes last because it destroys the object that Refresh still writes to.
    if (autoClose && CountdownDone()) Close();
}

void TestAdOverlay::Close() {
    if (_closed || !CanClose()) return;
    // Set before the callback, so a second Close from inside onClosed returns at once. It also
    // stops OnFrame, which is why a rewarded ad closed early never reaches onCountdownEnd.
    _closed = true;
    if (onClosed) onClosed();
    if (Object() && Object()->Scene()) Object()->Scene()->Destroy(Object());
}

void TestAdOverlay::Refresh() {
    if (_countdown) {
        // Rounding up keeps 0 off the screen while time is left: 4.2 shows 5 and 0.3 shows 1.
        _countdown->text = CountdownDone() ? (rewarded ? "Reward earned" : "")
                                           : std::to_string(static_cast<int>(std::ceil(_left)));
    }
    if (_closeButton) _closeButton->SetActive(CanClose());
    if (_closeLabel) _closeLabel->text = CountdownDone() || !rewarded ? "Close" : "Close without reward";
}

SceneObject* BuildTestBannerBar(SceneManager& scenes, float height) {
    SceneObject* bar = scenes.CreateObject("TestAdBanner");
    bar->EnableRect(true);
    bar->Rect() = RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height}};
    bar->AddComponent<Image>()->color = Backdrop;
    // The text takes 45 percent of the bar's height but at least 12: a height of 100 gives 45, a
    // height of 20 gives 12 instead of 9.
    AddLabel(AddPanel(scenes, bar, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "TEST AD  banner", 
             static_cast<int>(std::max(12.0f, height * 0.45f)), Marker);
    return bar;
}

}  // namespace Engine
