// TestAdOverlay: the full-screen test ad that the local ad network puts over
// the game when an app-open ad, an interstitial or a rewarded video is shown.
// It says plainly that it is a test ad, counts down, and offers a close button
// once the countdown ends; a rewarded video reports its reward at the end of
// the countdown and can be closed earlier, without the reward.
//
// The network makes it in code on a persistent root object of its own and
// keeps that root above every other; scenes never place one.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component_registry.h"

namespace Engine {

class Text;

class TestAdOverlay : public SceneComponent {
public:
    static void Bind(ClassBinder<TestAdOverlay>& b);

    std::string title = "Test ad";
    float countdownSeconds = 5;
    bool rewarded = false;
    bool autoClose = false;  // closes itself when the countdown ends (headless runs)
    std::function<void()> onCountdownEnd;  // once, when the countdown reaches 0
    std::function<void()> onClosed;        // once, when the player closes the ad

    // Builds the visuals as children of its object.
    void OnCreate() override;
    void OnFrame() override;

    // The close button's target. Before the countdown ends only a rewarded
    // video can be closed; otherwise the call is ignored.
    void Close();

    bool CountdownDone() const { return _left <= 0; }
    bool CanClose() const { return rewarded || CountdownDone(); }
    float SecondsLeft() const { return _left; }

private:
    void Refresh();

    float _left = 0;
    bool _closed = false;
    Text* _countdown = nullptr;
    Text* _closeLabel = nullptr;
    SceneObject* _closeButton = nullptr;
};

// Builds the banner bar of the test network: a bar along the bottom of the
// canvas, `height` units tall, marked as a test ad. The caller owns the object.
SceneObject* BuildTestBannerBar(SceneManager& scenes, float height);

}  // namespace Engine
