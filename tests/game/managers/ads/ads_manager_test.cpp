// AdsManager on a real launch with the local test ad network: the app-open ad
// on the way into the game, the banner and the panels it raises, and the
// interstitial cadence.
#include "ads_fixture.h"

#include "engine/core/device.h"

namespace Resources::Scripts::Managers::Ads {
namespace {

using Engine::TestAdSettings;
using Mode = TestAdSettings::Mode;

TEST_F(AdsLaunch, AppOpenAdNotLoadedInTimeGoesStraightToTheLevel) {
    // The ad needs longer to load than the launch waits for it: nothing is ready at 4.1 s, so
    // level 1 loads without it. The 10 s stepped afterwards carry the clock to 14.1 s, which gives
    // a late ad time to arrive and wrongly appear.
    Launch({Mode::Test, 10.0f, 1.0f});
    h->StepSeconds(4.1);
    EXPECT_EQ(SceneLoads(), std::vector<int>{1});
    // The ad that arrives later is never shown.
    h->StepSeconds(10);
    EXPECT_EQ(network->ShowingOverlay(), nullptr);
    EXPECT_FALSE(Logged("Displayed app open ad"));
    EXPECT_EQ(SceneLoads(), std::vector<int>{1});
}

TEST_F(AdsLaunch, AppOpenAdShownAndDismissedLoadsTheLastUnlockedLevelOnce) {
    Launch({}, true, 2);
    h->StepSeconds(4.1);
    ASSERT_NE(network->ShowingOverlay(), nullptr);
    EXPECT_TRUE(Ads().isOpenAdShown);
    // The level load waits for the ad to close. While the overlay is up, the list of loads must
    // still be empty.
    EXPECT_TRUE(SceneLoads().empty());
    EXPECT_TRUE(Logged("Displayed app open ad"));
    EXPECT_TRUE(Logged("Recorded ad impression"));
    EXPECT_TRUE(Logged("Received paid event. (currency: USD, value: 0"));

    CloseOverlayAfterCountdown();
    EXPECT_TRUE(Logged("Closed app open ad"));
    EXPECT_FALSE(Ads().isOpenAdShown);
    EXPECT_FALSE(Ads().HasOpenAd());
    // The extra 5 s would expose a second load, for instance one from the intro's own timer on top
    // of the one the dismissal causes.
    h->StepSeconds(5);
    EXPECT_EQ(SceneLoads(), std::vector<int>{2});
    // Asked again, the used ad is gone: straight to the level.
    Ads().ShowOpenAd();
    h->Step(2);
    // With no ad left, ShowOpenAd loads the level itself, so the list grows from {2} to {2, 2}
    // within two frames.
    EXPECT_EQ(SceneLoads(), (std::vector<int>{2, 2}));
}

TEST_F(AdsLaunch, AppOpenAdThatFailsToPresentStillLoadsTheLevel) {
    // With false as the second argument the launch loads no level by itself, so the single load
    // expected below comes from the ShowOpenAd call.
    Launch({}, false);
    h->StepSeconds(5);
    ASSERT_TRUE(Ads().Interstitial()->IsLoaded());
    Ads().ShowAdMob();  // an interstitial takes the screen first
    Ads().ShowOpenAd();
    h->Step(3);
    EXPECT_TRUE(Logged("Failed to present the ad (reason: Test ad network: another full-screen ad is on screen)"));
    // An ad that fails to present is dropped like a shown one, and the level still loads exactly
    // once.
    EXPECT_FALSE(Ads().HasOpenAd());
    EXPECT_EQ(SceneLoads(), std::vector<int>{1});
}

TEST_F(AdsLaunch, AppOpenLoadFailureIsLoggedAndTheLaunchGoesOn) {
    Launch({Mode::Fail, 1.0f, 1.0f});
    h->StepSeconds(4.1);
    EXPECT_TRUE(Logged("Failed to load the ad. (reason: Test ad network: no fill, every load fails in fail mode "
                       "(--ads fail))"));
    EXPECT_EQ(SceneLoads(), std::vector<int>{1});
}

// Headless runs close full-screen test ads themselves, so both modes reach the first level.
TEST_F(AdsLaunch, HeadlessLaunchReachesLevelOne) {
    for (Mode mode : {Mode::Test, Mode::Fail}) {
        SCOPED_TRACE(mode == Mode::Test ? "--ads test" : "--ads fail");
        // The record of scene loads outlives the harness, so it is emptied before each mode;
        // otherwise the second pass would see {1, 1}.
        SceneLoads().clear();
        Engine::Options options;
        options.headless = true;
        options.ads = mode == Mode::Test ? "test" : "fail";
        Launch(TestAdSettingsFrom(options));
        h->StepSeconds(12);
        EXPECT_EQ(SceneLoads(), std::vector<int>{1});
        EXPECT_EQ(h->Scenes().ActiveSceneBuildIndex(), 1);
        // This checks both directions: the line must appear in test mode and must be absent in
        // fail mode, where no ad was ever on screen.
        EXPECT_EQ(Logged("Closed app open ad"), mode == Mode::Test);
        h.reset();
    }
}

TEST_F(AdsLaunch, LevelFinishCadence) {
    Launch({}, false);
    h->StepSeconds(5);
    // The launch log is dropped so that the list below holds only what the six calls write.
    h->Logs().Clear();
    // Calls one to four only count. The fifth shows the ad and sets the count back to 0, so the
    // sixth logs a count of 1 again.
    for (int i = 0; i < 6; ++i) Ads().ShowInterstitailOnLevelFinished();
    EXPECT_EQ(LinesStartingWith({"DONT ShowInterstial", "ShowInterstial"}),
              (std::vector<std::string>{"DONT ShowInterstial : clickCount : 1", "DONT ShowInterstial : clickCount : 2",
                                        "DONT ShowInterstial : clickCount : 3", "DONT ShowInterstial : clickCount : 4",
                                        "ShowInterstial", "DONT ShowInterstial : clickCount : 1"}));
    EXPECT_NE(network->ShowingOverlay(), nullptr);
    h->Step(2);
    EXPECT_TRUE(Logged("HandleAdOpened event received"));
    // Closing loads the next interstitial.
    CloseOverlayAfterCountdown();
    EXPECT_TRUE(Logged("HandleAdClosed event received"));
    h->StepSeconds(1.2);
    EXPECT_TRUE(Ads().Interstitial()->IsLoaded());
}

TEST_F(AdsLaunch, InterstitialNotLoadedAtTheFifthFinishShowsNothingAndCountsAgain) {
    Launch({Mode::Off, 1.0f, 1.0f}, false);
    h->StepSeconds(5);
    for (int i = 0; i < 5; ++i) Ads().ShowInterstitailOnLevelFinished();
    EXPECT_TRUE(Logged("ShowInterstial"));
    EXPECT_EQ(network->ShowingOverlay(), nullptr);
    // The count restarts even though no ad was ready, so the next attempt comes after five more
    // finishes, not at the very next one.
    EXPECT_EQ(Ads().ClickCountLevelFinish(), 0);
}

TEST_F(AdsLaunch, BannerInTheIntroRaisesNoPanelButTheNextLevelsPanelsRise) {
    Launch({}, false);
    h->StepSeconds(5.5);
    EXPECT_TRUE(Ads().isBannerShown);
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    EXPECT_FLOAT_EQ(PanelBottom(), 0);
    ASSERT_NE(h->Find("/TestAdBanner"), nullptr);
    EXPECT_TRUE(h->Find("/TestAdBanner")->ActiveSelf());

    // The banner loaded before this scene existed, so its panels cannot react to the loaded event;
    // they are lifted as the scene loads, with no frame stepped in between.
    h->Scenes().LoadScene(1);
    float banner = Engine::AdaptiveBannerHeight(Engine::Device::ScreenHeight(), Engine::Device::Dpi());
    EXPECT_FLOAT_EQ(PanelBottom(), banner);
    // Only the bottom offset is lifted; the left offset keeps the scene's own 12.
    EXPECT_FLOAT_EQ(h->Find("/Canvas/Panel")->Rect().OffsetMin().x, 12);
    // The bar is exactly as tall as the lift.
    Engine::Vector2 min, max;
    h->Find("/TestAdBanner")->WorldRect(min, max);
    EXPECT_FLOAT_EQ(max.y - min.y, banner);
}

TEST_F(AdsLaunch, BannerFailureAfterASuccessKeepsRaisedPanelsAndRaisesNoNewOnes) {
    Launch({}, false);
    h->StepSeconds(5.5);
    h->Scenes().LoadScene(1);
    ASSERT_GT(PanelBottom(), 0);
    // The failure is raised by hand on a banner that had already loaded. It clears isBannerShown
    // but lowers nothing, so only panels of scenes loaded later stay at 0.
    Ads().Banner()->failedToLoad.Raise(Engine::AdError{"gone"});
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: gone"));
    EXPECT_FALSE(Ads().isBannerShown);
    EXPECT_GT(PanelBottom(), 0);
    h->Scenes().LoadScene(2);
    EXPECT_FLOAT_EQ(PanelBottom(), 0);
}

TEST_F(AdsLaunch, BannerGoesWithTheManager) {
    Launch({}, false);
    h->StepSeconds(5.5);
    ASSERT_NE(h->Find("/TestAdBanner"), nullptr);
    h->Find("/AdsManager")->SetActive(false);
    EXPECT_EQ(Ads().Banner(), nullptr);
    // The manager lets go of the banner at once, but the bar's scene object is expected to be gone
    // only after a frame.
    h->Step();
    EXPECT_EQ(h->Find("/TestAdBanner"), nullptr);
}

TEST_F(AdsLaunch, ASecondManagerDestroysItself) {
    Launch({}, false);
    AdsManager* first = &Ads();
    // Loading the intro again brings a second manager into being while the first is still alive;
    // the frame after it lets the newcomer's removal take effect.
    h->Scenes().LoadScene(0);
    h->Step();
    EXPECT_EQ(AdsManager::Instance, first);
    EXPECT_EQ(h->Scenes().FindObjectsOfType<AdsManager>().size(), 1u);
}

// The banner's height in pixels for the device's screen, as the lift of a panel.
TEST(BannerCanvasScaler, LiftsThePanelByTheBannerHeightOfTheScreen) {
    struct Case {
        int pixels;
        float dpi;
        float lift;
    };
    // The height is chosen by density-independent size and returned in pixels. 1600 px at 320 dpi
    // is 1600 * 160 / 320 = 800 units, the same class as the first row, so its 90 units become 180
    // px.
    const Case cases[] = {{800, 160, 90}, {720, 160, 50}, {400, 160, 32}, {1600, 320, 180}};
    // The device screen is shared by the whole process, so the old values are kept here and put
    // back at the end. The ASSERT below may return early, but it stands before the first
    // SetScreen.
    int oldHeight = Engine::Device::ScreenHeight();
    float oldDpi = Engine::Device::Dpi();
    Engine::Harness h;
    // The starting offsets are non-zero on purpose: 7 must survive, and 3 must be replaced, giving
    // 90 and not 93 in the first row.
    h.LoadText(R"({"objects": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "offsetMin": [7, 3], "offsetMax": [0, 0]}, "components": [{"type": "BannerCanvasScaler"}]}]})");
    auto* scaler = h.Get<BannerCanvasScaler>("/Panel");
    ASSERT_NE(scaler, nullptr);
    for (const Case& c : cases) {
        Engine::Device::SetScreen(c.pixels, c.dpi);
        scaler->ScaleCanvasForBanner();
        scaler->ScaleCanvasForBanner();  // sets, never adds
        Engine::Vector2 offset = h.Find("/Panel")->Rect().OffsetMin();
        EXPECT_FLOAT_EQ(offset.y, c.lift) << c.pixels << " px at " << c.dpi << " dpi";
        EXPECT_FLOAT_EQ(offset.x, 7);
    }
    Engine::Device::SetScreen(oldHeight, oldDpi);
}

}  // namespace
}  // namespace Resources::Scripts::Managers::Ads
