// A launch of the game on a small content folder of its own: an intro scene
// with the game state, the ads manager (test ad unit ids) and, when asked, the
// intro's 4-second hand-over; and two level scenes with a panel that clears
// the banner and an in-level menu with the dialogs the rewards touch. A probe
// records every level scene load by build index.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/test_ad_network.h"
#include "engine/ads/test_ad_overlay.h"
#include "engine/app/options.h"
#include "engine/scene/component_registry.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/ads/banner_canvas_scaler.h"
#include "game/managers/game_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers::Ads {

// The static sits in an inline function, so all files that include this header share one list. It
// lives as long as the test program and would carry over from test to test if TearDown did not
// clear it.
inline std::vector<int>& SceneLoads() {
    static std::vector<int> loads;
    return loads;
}

// The probe's object is in the level scenes and not in the intro, so starting in the intro and
// then loading Level2 records just 2.
class LoadProbe : public Engine::SceneComponent {
public:
    void OnCreate() override { SceneLoads().push_back(Object()->Scene()->ActiveSceneBuildIndex()); }
};

// An unfinished piece of JSON: the children list of Canvas is left open after the panel. Whoever
// appends it either adds more children after a comma or closes it, as IntroJson does with "]}]}"
// for the list, the canvas, the objects and the scene.
inline constexpr const char* PanelJson = R"(
  {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
   "children": [
     {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [12, 0], "offsetMax": [0, 0]},
      "components": [{"type": "BannerCanvasScaler"}]})";

inline std::string IntroJson(bool withInitializer) {
    std::string s = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "AdsManager", "components": [{"type": "AdsManager", "openAdMobId": "test-open",
     "bannerAdMobId": "test-banner", "interstitalAdMobId": "test-interstitial", "rewardedAdId": "test-rewarded"}]},)";
    // Ends in a comma, like the piece before it, because the canvas always follows.
    if (withInitializer) s += R"({"name": "Initializer", "components": [{"type": "Initializer"}]},)";
    return s + PanelJson + "]}]}";
}

// The paths given to MenuManager name children of the canvas that are added after the panel, so
// renaming one means changing both places.
inline std::string LevelJson() {
    return std::string(R"({"objects": [
  {"name": "Probe", "components": [{"type": "LoadProbe"}]},
  {"name": "Menu", "components": [{"type": "MenuManager", "blackBackgroundPanel": "/Canvas/Black",
     "noMoreHintsPanel": "/Canvas/NoMoreHints", "noMoreLivesPanel": "/Canvas/NoMoreLives",
     "noVideoAvailablePanel": "/Canvas/NoVideo", "hintsLeftText": "/Canvas/HintsLeft", "livesText": "/Canvas/Lives"}]},)") +
           PanelJson + R"(,
     {"name": "Black"}, {"name": "NoMoreHints"}, {"name": "NoMoreLives"},
     {"name": "NoVideo", "active": false},
     {"name": "HintsLeft", "components": [{"type": "Text"}]},
     {"name": "Lives", "components": [{"type": "Text"}]},
     {"name": "Explanation", "components": [{"type": "CanvasGroup", "alpha": 0, "interactable": false}],
      "children": [{"name": "NextLevelButton", "components": [{"type": "Button"}]}]}
   ]}]})";
}

class AdsLaunch : public ::testing::Test {
protected:
    // Runs after each test, passed or failed, so the next one starts with no recorded loads.
    void TearDown() override { SceneLoads().clear(); }

    // Starts the game in the intro scene with the ad network in this mode.
    void Launch(Engine::TestAdSettings settings, bool withInitializer = true, int lastLevelUnlocked = 0) {
        Write("scenes/intro.json", IntroJson(withInitializer));
        Write("scenes/level1.json", LevelJson());
        Write("scenes/level2.json", LevelJson());
        h = std::make_unique<Engine::Harness>(_content.Path());
        Engine::ComponentRegistry::Global().Register<LoadProbe>("LoadProbe");
        // With the default of 0 the preference is not written at all, as in a game that has never
        // stored it.
        if (lastLevelUnlocked > 0) h->Prefs().SetInt(GameManager::LastLevelUnlockedKey, lastLevelUnlocked);
        // Installed before the intro is loaded, so the network is already there when the ads
        // manager comes up.
        network = Engine::TestAdNetwork::Install(h->GetRuntime(), settings);
        // The place in this list is the build index: Intro is 0, Level1 is 1 and Level2 is 2.
        h->Scenes().SetSceneList(
            {{"Intro", "scenes/intro.json"}, {"Level1", "scenes/level1.json"}, {"Level2", "scenes/level2.json"}});
        h->Scenes().LoadScene(0);
        ASSERT_NE(AdsManager::Instance, nullptr);
    }

    AdsManager& Ads() { return *AdsManager::Instance; }
    // The height of the panel's lower edge above its anchor, which the scene sets to 0 at the
    // start.
    float PanelBottom() { return h->Find("/Canvas/Panel")->Rect().OffsetMin().y; }
    bool Logged(const std::string& line) { return h->Logs().HasDebug(line); }
    // Keeps the order of the log. The break adds a line once even when two prefixes fit it: "ad"
    // and "ad shown" would otherwise both add "ad shown twice".
    std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) {
        std::vector<std::string> out;
        for (const auto& l : h->Logs().DebugLines()) {
            for (const auto& p : prefixes) {
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
            }
        }
        return out;
    }
    // Needs an overlay that is already showing. Time runs 0.1 seconds past the countdown, so 5
    // seconds would make it 5.1, and only then is the overlay closed. Two more frames let the game
    // react to the closing.
    void CloseOverlayAfterCountdown() {
        h->StepSeconds(network->Settings().showSeconds + 0.1);
        ASSERT_NE(network->ShowingOverlay(), nullptr);
        network->ShowingOverlay()->Close();
        h->Step(2);
    }

    std::unique_ptr<Engine::Harness> h;
    std::shared_ptr<Engine::TestAdNetwork> network;

private:
    // The scratch folder has no scenes folder of its own, so it is created before the first file
    // is written.
    void Write(const std::string& relative, const std::string& text) {
        auto path = _content.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    Engine::ScratchFolder _content;
};

}  // namespace Resources::Scripts::Managers::Ads
