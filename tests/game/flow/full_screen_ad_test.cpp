// A full-screen ad over the real game: the shipped intro, the real ads manager
// and the local ad network in test mode, and the level scenes it covers. The
// level stands still behind the ad and goes on from there when it closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/test_ad_network.h"
#include "engine/ads/test_ad_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/image.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/game_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers {
namespace {

constexpr const char* Figures = "/Canvas/LevelElementsPanel/Chess/Shelf/Figures";
constexpr const char* Places = "/Canvas/LevelElementsPanel/Chess/Board/Places";

class FullScreenAdTest : public ::testing::Test {
protected:
    void Launch(int lastLevelUnlocked) {
        h.Prefs().SetInt(GameManager::LastLevelUnlockedKey, lastLevelUnlocked);
        Engine::AudioSystem::Install(h.GetRuntime(), std::make_unique<Engine::SilentAudioBackend>());
        Engine::TestAdSettings ads;
        ads.loadDelay = 0.5f;
        network = Engine::TestAdNetwork::Install(h.GetRuntime(), ads);
        ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
        h.Scenes().LoadScene(0);
    }
    Engine::TestAdOverlay* Overlay() { return network->ShowingOverlay(); }
    void CloseOverlay() {
        ASSERT_NE(Overlay(), nullptr);
        Overlay()->Close();
    }
    // Active figures still waiting on the shelf.
    int WaitingFigures() {
        Engine::SceneObject* shelf = h.Find(Figures);
        int n = 0;
        for (const auto& f : shelf->Children()) n += f->ActiveSelf() ? 1 : 0;
        return n;
    }
    int TintedPlaces() {
        Engine::SceneObject* places = h.Find(Places);
        int n = 0;
        for (const auto& p : places->Children()) {
            Engine::Image* image = p->GetComponent<Engine::Image>();
            Engine::Color c = image->color;
            n += (c.r < 0.99f || c.g < 0.99f || c.b < 0.99f) ? 1 : 0;
        }
        return n;
    }

    Engine::Harness h;
    std::shared_ptr<Engine::TestAdNetwork> network;
};

// The app-open ad keeps the launch as it is: four seconds in the intro, then
// the ad, then the last unlocked level once it is dismissed.
TEST_F(FullScreenAdTest, TheAppOpenAdCoversTheIntroUntilItIsDismissed) {
    Launch(11);
    h.StepSeconds(3.9);
    EXPECT_EQ(Overlay(), nullptr);
    h.StepSeconds(0.2);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(h.GetRuntime().LevelClockHeld());
    h.StepSeconds(network->Settings().showSeconds + 2);
    EXPECT_EQ(h.Scenes().ActiveSceneBuildIndex(), 0) << "the level waits for the player to close the ad";
    CloseOverlay();
    h.Step(3);
    EXPECT_FALSE(h.GetRuntime().LevelClockHeld());
    EXPECT_EQ(h.Scenes().ActiveSceneBuildIndex(), 11);
}

// The fifth finish shows the interstitial over the level just loaded: the
// colours of level 11 must not be shown and hidden behind it.
TEST_F(FullScreenAdTest, TheInterstitialOverAFreshLevelElevenHoldsItsMemorisePhase) {
    Launch(10);
    h.StepSeconds(4.1 + network->Settings().showSeconds);
    CloseOverlay();  // the app-open ad
    h.Step(3);
    ASSERT_EQ(h.Scenes().ActiveSceneBuildIndex(), 10);
    ASSERT_NE(Ads::AdsManager::Instance, nullptr);
    // As the next-level step does: count the finish, then load the next level.
    for (int i = 0; i < Ads::AdsManager::ClickCountMaxLevelFinish; ++i) {
        Ads::AdsManager::Instance->ShowInterstitailOnLevelFinished();
    }
    ASSERT_NE(Overlay(), nullptr) << "the interstitial was loaded at start-up";
    h.Scenes().LoadScene(11);
    h.Step();
    ASSERT_EQ(h.Scenes().ActiveSceneBuildIndex(), 11);

    h.StepSeconds(12);
    EXPECT_EQ(WaitingFigures(), 6) << "nothing placed behind the ad";
    EXPECT_EQ(TintedPlaces(), 0);
    CloseOverlay();
    EXPECT_EQ(Overlay(), nullptr);
    h.StepSeconds(2.1);
    EXPECT_EQ(WaitingFigures(), 0) << "placed two seconds after the ad, as after a load";
    EXPECT_EQ(TintedPlaces(), 6);
    h.StepSeconds(3.5);
    EXPECT_EQ(TintedPlaces(), 0) << "and turned white 3.5 seconds later";
}

}  // namespace
}  // namespace Resources::Scripts::Managers
