// The local test ad network: load timing and fill by mode, the hand-over of
// events from its worker thread to the main thread, and the overlays it draws.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/ads/test_ad_network.h"
#include "engine/ads/test_ad_overlay.h"
#include "engine/app/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "support/harness.h"

namespace Engine {
namespace {

// Events are appended as they arrive, so comparing the whole vector checks order and number as
// well as content.
struct Recorder {
    int loaded = 0;
    std::vector<std::string> failures;
    std::vector<std::string> events;
};

// Each test installs the network into its own harness and moves time forward by stepping frames.
// Install has to run before LoadedVideo, which uses the stored network.
class TestAdNetworkTest : public ::testing::Test {
protected:
    std::shared_ptr<TestAdNetwork> Install(TestAdSettings settings) {
        network = TestAdNetwork::Install(h.GetRuntime(), settings);
        return network;
    }
    // The handlers keep a reference to r, so the recorder must outlive the ad's events.
    std::shared_ptr<RewardedAd> LoadedVideo(Recorder& r) {
        auto ad = network->CreateRewardedAd("unit");
        ad->loaded.Subscribe([&r] { ++r.loaded; });
        ad->userEarnedReward.Subscribe([&r](Reward) { r.events.push_back("earned"); });
        ad->closed.Subscribe([&r] { r.events.push_back("closed"); });
        ad->Load(AdRequestBuilder().Build());
        // Has to cover the load delay and the frame that hands the result over; the check below
        // reports it if it does not.
        h.StepSeconds(1.2);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }

    Harness h;
    std::shared_ptr<TestAdNetwork> network;
};

// What a component of a level sees of the clock: its frame calls, the scaled
// time they add up, a timed routine's steps and a frame-by-frame routine.
struct ClockSeen {
    int frames = 0;
    double scaledSeconds = 0;
    int waitedSteps = 0;
    int frameSteps = 0;
};

// The counters sit in a plain base so that a test can copy them out as a ClockSeen value. Two
// endless routines run side by side because a hold could stop timed waits and still let frame
// waits through, or the other way round.
class ClockWatcher : public SceneComponent, public ClockSeen {
public:
    void OnStart() override {
        StartRoutine(EverySecond());
        StartRoutine(EveryFrame());
    }
    void OnFrame() override {
        ++frames;
        // Adds nothing while scaled time is stopped, although frames still counts the call.
        scaledSeconds += Time::DeltaTime();
    }

private:
    Routine EverySecond() {
        for (;;) {
            co_await WaitForSeconds(1);
            ++waitedSteps;
        }
    }
    Routine EveryFrame() {
        for (;;) {
            co_await WaitForFrame();
            ++frameSteps;
        }
    }
};

// Two identical watchers run behind the same ad, one on an object marked persistent and one on a
// level object, so a difference between them comes from persistence.
TEST_F(TestAdNetworkTest, AFullScreenAdHoldsTheLevelButNotWhatOutlivesIt) {
    // Registered before LoadText, whose scene names the type.
    ComponentRegistry::Global().Register<ClockWatcher>("ClockWatcher");
    AudioSystem& audio = AudioSystem::Install(h.GetRuntime(), std::make_unique<SilentAudioBackend>());
    // A delay of 0.5 s with certain fill, so the ad is ready within the 1 s stepped before it is
    // shown.
    Install({TestAdSettings::Mode::Test, 0.5f, 1.0f});
    auto ad = network->CreateInterstitialAd("unit");
    ad->Load(AdRequestBuilder().Build());
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Keeper", "components": [{"type": "ClockWatcher"}]},
        {"name": "Level", "components": [{"type": "ClockWatcher"},
                                         {"type": "AudioSource", "clip": "music/background_loop", "loop": true}]}]})")
                    .faults.empty());
    h.Scenes().MarkPersistent(h.Find("/Keeper"));
    h.Get<AudioSource>("/Level")->Play();
    h.StepSeconds(1);
    ASSERT_TRUE(ad->IsLoaded());
    auto* level = h.Get<ClockWatcher>("/Level");
    auto* keeper = h.Get<ClockWatcher>("/Keeper");
    // Copies only the ClockSeen part. No frame is stepped between these copies and Show, so later
    // differences belong to the time behind the ad.
    const ClockSeen before = *level;
    const ClockSeen keeperBefore = *keeper;
    const double scaledBefore = h.GetRuntime().Clock().time;

    ad->Show();
    EXPECT_TRUE(h.GetRuntime().LevelClockHeld());
    h.StepSeconds(3);
    EXPECT_EQ(level->frames, before.frames) << "no frame calls behind the ad";
    EXPECT_EQ(level->waitedSteps, before.waitedSteps) << "timed waits stand still";
    EXPECT_EQ(level->frameSteps, before.frameSteps) << "frame waits do not slip through either";
    EXPECT_EQ(h.GetRuntime().Clock().time, scaledBefore) << "scaled time stopped";
    // More than 170 calls in 3 s means roughly 57 or more a second; the bound leaves slack instead
    // of fixing an exact count.
    EXPECT_GT(keeper->frames, keeperBefore.frames + 170) << "what outlives the level keeps its frames";
    EXPECT_EQ(keeper->scaledSeconds, keeperBefore.scaledSeconds) << "... on a stopped scaled clock";
    ASSERT_EQ(audio.Snapshot().voices.size(), 1u);
    EXPECT_TRUE(audio.Snapshot().voices[0].paused) << "the game's sound pauses behind the ad";
    // Taken while the ad is up. If the voice ran on during the rest of the countdown, the final
    // comparison would be off by those seconds.
    const float heard = audio.Snapshot().voices[0].time;
    // 3 s were stepped; asking for 2.9 leaves a tenth for frame rounding.
    EXPECT_LT(network->ShowingOverlay()->SecondsLeft(), network->Settings().showSeconds - 2.9f)
        << "the ad counts down in real time";

    // Runs the countdown out first, since an interstitial ignores Close until then.
    h.StepSeconds(network->Settings().showSeconds);
    network->ShowingOverlay()->Close();
    EXPECT_FALSE(h.GetRuntime().LevelClockHeld());
    h.StepSeconds(0.5);
    // Only 0.5 s has passed since the ad closed, and the routine waits 1 s. A wait that had
    // started over could not have finished, so the part waited before the ad was kept.
    EXPECT_EQ(level->waitedSteps, before.waitedSteps + 1) << "the level goes on where it stood";
    EXPECT_GT(level->frames, before.frames + 25);
    EXPECT_FALSE(audio.Snapshot().voices[0].paused);
    EXPECT_NEAR(audio.Snapshot().voices[0].time, heard + 0.5f, 0.05f) << "the music goes on from where it paused";
}

TEST_F(TestAdNetworkTest, IsTheRuntimeService) {
    Install({});
    EXPECT_EQ(h.GetRuntime().Service<AdNetwork>(), network.get());
}

TEST_F(TestAdNetworkTest, LoadFillsAfterTheDelayOnTheMainThread) {
    // The 2 s delay is bracketed: nothing after 1.9 s, loaded after 2.1 s, which also leaves room
    // for the hand-over frame.
    Install({TestAdSettings::Mode::Test, 2.0f, 1.0f});
    auto ad = network->CreateInterstitialAd("unit");
    std::optional<std::thread::id> handlerThread;
    ad->loaded.Subscribe([&] { handlerThread = std::this_thread::get_id(); });
    ad->Load(AdRequestBuilder().Build());

    h.StepSeconds(1.9);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(handlerThread);
    h.StepSeconds(0.2);
    ASSERT_TRUE(handlerThread);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(*handlerThread, std::this_thread::get_id());
    // Gives the check above its meaning: the network does have a thread of its own, and the
    // handler still ran on the test's thread.
    EXPECT_NE(network->WorkerThreadId(), std::this_thread::get_id());
}

// The result is made on the worker during one frame's tick and handed over with
// Runtime::Post, so the handler runs at the start of the following frame, never inside the tick.
TEST_F(TestAdNetworkTest, ResultWaitsForTheNextFrame) {
    // With no delay the load is due at the first tick, so what remains to be seen is the hand-over
    // itself.
    Install({TestAdSettings::Mode::Test, 0.0f, 1.0f});
    auto ad = network->CreateRewardedAd("unit");
    std::vector<std::uint64_t> frames;
    ad->loaded.Subscribe([&] { frames.push_back(Time::FrameCount()); });
    ad->Load(AdRequestBuilder().Build());  // before frame 1
    h.Step(1);  // frame 1: the tick finds the load due and the worker posts its result
    EXPECT_TRUE(frames.empty());
    h.Step(1);
    // The exact list also shows that the handler ran once, not again in a later frame.
    EXPECT_EQ(frames, std::vector<std::uint64_t>{2});
}

// With nothing loading or on screen the network takes no turn in the frame;
// a load, a full-screen ad or a banner brings its turns back.
TEST_F(TestAdNetworkTest, AnIdleNetworkWakesForWhatComesLater) {
    Install({TestAdSettings::Mode::Test, 0.5f, 1.0f});
    // Lets the network fall idle before the load. A delay counted from Install would already be
    // over, and the ad would then be loaded at the 0.45 s check.
    h.StepSeconds(2);
    auto ad = network->CreateInterstitialAd("unit");
    ad->Load(AdRequestBuilder().Build());
    h.StepSeconds(0.45);
    EXPECT_FALSE(ad->IsLoaded());
    // 0.45 + 0.1 = 0.55 s, just past the 0.5 s delay.
    h.StepSeconds(0.1);
    EXPECT_TRUE(ad->IsLoaded());

    h.StepSeconds(2);
    auto banner = network->CreateBannerView("unit", AdSize{AdSize::FullWidth, 90}, AdPosition::Bottom);
    banner->Show();
    h.Step();
    h.LoadText(R"({"objects": [{"name": "Canvas"}]})", "Level", 1);
    // Gives the network a turn after the scene load; the banner is then expected last among the
    // roots.
    h.Step();
    EXPECT_EQ(h.Scenes().Roots().back().get(), h.Find("/TestAdBanner")) << "the banner stays above a later scene";
}

TEST_F(TestAdNetworkTest, ModesAndFillRate) {
    struct Case {
        const char* name;
        TestAdSettings settings;
        std::string unit;
        int loaded;
        // Empty means that no failure may arrive at all, not that its text is ignored.
        std::string failureContains;
    };
    const Case cases[] = {
        {"test", {TestAdSettings::Mode::Test, 1, 1}, "unit", 1, ""},
        {"fail", {TestAdSettings::Mode::Fail, 1, 1}, "unit", 0, "fail mode"},
        {"no fill", {TestAdSettings::Mode::Test, 1, 0}, "unit", 0, "no fill"},
        {"no unit id", {TestAdSettings::Mode::Test, 1, 1}, "", 0, "no ad unit id"},
        {"off", {TestAdSettings::Mode::Off, 1, 1}, "unit", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh launch for each case, so the network of the case before cannot answer this one.
        h.Relaunch();
        Install(c.settings);
        Recorder r;
        auto banner = network->CreateBannerView(c.unit, AdSize{AdSize::FullWidth, 50}, AdPosition::Bottom);
        banner->loaded.Subscribe([&] { ++r.loaded; });
        banner->failedToLoad.Subscribe([&](AdError e) { r.failures.push_back(e.message); });
        banner->Load(AdRequestBuilder().Build());
        // Far longer than the 1 s delay, so the silence expected in off mode is not just a late
        // answer.
        h.StepSeconds(30);
        EXPECT_EQ(r.loaded, c.loaded);
        if (c.failureContains.empty()) {
            EXPECT_TRUE(r.failures.empty());
        } else {
            // Stops the test before failures[0] is read from an empty list.
            ASSERT_EQ(r.failures.size(), 1u);
            EXPECT_NE(r.failures[0].find(c.failureContains), std::string::npos) << r.failures[0];
        }
    }
}

TEST_F(TestAdNetworkTest, SettingsComeFromTheOptions) {
    Options o;
    o.ads = "fail";
    o.adsDelay = 2.5f;
    // Above the valid share on purpose: 3.0 is expected back as 1.0, while the delay passes
    // through unchanged.
    o.adsFillRate = 3.0f;
    TestAdSettings s = TestAdSettingsFrom(o);
    EXPECT_EQ(s.mode, TestAdSettings::Mode::Fail);
    EXPECT_FLOAT_EQ(s.loadDelay, 2.5f);
    EXPECT_FLOAT_EQ(s.fillRate, 1.0f);
    EXPECT_FALSE(s.autoClose);
    o.headless = true;
    // Headless is the only option changed since the check above, so it is what switches autoClose
    // on.
    EXPECT_TRUE(TestAdSettingsFrom(o).autoClose);
    o.ads = "off";
    EXPECT_EQ(TestAdSettingsFrom(o).mode, TestAdSettings::Mode::Off);
    EXPECT_EQ(TestAdSettingsFrom(Options{}).mode, TestAdSettings::Mode::Test);
}

TEST_F(TestAdNetworkTest, RewardedVideoEarnsAtTheEndOfTheCountdownThenCloses) {
    Install({});
    Recorder r;
    auto ad = LoadedVideo(r);
    ad->Show();
    TestAdOverlay* overlay = network->ShowingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->rewarded);
    EXPECT_EQ(h.Scenes().Roots().back().get(), overlay->Object());
    EXPECT_NE(overlay->Object()->FindChild("TestAdMark"), nullptr);

    // A tenth past the countdown. The reward is out but closed is not, so the overlay waits for
    // its button.
    h.StepSeconds(network->Settings().showSeconds + 0.1);
    EXPECT_EQ(r.events, std::vector<std::string>{"earned"});
    SceneObject* close = overlay->Object()->FindChild("CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->ActiveSelf());
    // Clicks the button instead of calling Close, which covers the button's wiring too.
    close->GetComponent<Button>()->Click();
    // Leaves a frame for the hand-over, as events reach their handlers in a later frame than the
    // one that made them.
    h.Step(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_EQ(network->ShowingOverlay(), nullptr);
    // Showing uses the ad up; it does not count as loaded afterwards.
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(TestAdNetworkTest, RewardedVideoClosedEarlyEarnsNothing) {
    Install({});
    Recorder r;
    auto ad = LoadedVideo(r);
    ad->Show();
    h.StepSeconds(1);
    network->ShowingOverlay()->Close();
    // Time for a late reward to turn up; the list must still hold closed alone.
    h.StepSeconds(10);
    EXPECT_EQ(r.events, std::vector<std::string>{"closed"});
}

TEST_F(TestAdNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
    Install({});
    auto ad = network->CreateInterstitialAd("unit");
    int opened = 0, closed = 0;
    ad->opening.Subscribe([&] { ++opened; });
    ad->closed.Subscribe([&] { ++closed; });
    ad->Load(AdRequestBuilder().Build());
    h.StepSeconds(1.2);
    ad->Show();
    h.Step(2);
    EXPECT_EQ(opened, 1);
    TestAdOverlay* overlay = network->ShowingOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->Object()->FindChild("CloseButton")->ActiveSelf());
    // Called directly although the button is hidden, which shows that the overlay itself refuses
    // to close early.
    overlay->Close();
    h.Step(2);
    EXPECT_EQ(closed, 0);
    // A full countdown on top of the frames already stepped, so the next Close is accepted.
    h.StepSeconds(network->Settings().showSeconds);
    network->ShowingOverlay()->Close();
    h.Step(2);
    EXPECT_EQ(closed, 1);
}

// A full-screen ad stays above everything, also above a scene loaded after it appeared.
TEST_F(TestAdNetworkTest, AppOpenAdShowsOnceAndStaysOnTop) {
    Install({});
    std::shared_ptr<AppOpenAd> ad;
    // This ad arrives through a callback instead of being created first, so ad stays null until
    // the load succeeds.
    network->LoadAppOpenAd("unit", ScreenOrientation::Portrait, AdRequestBuilder().Build(),
                           [&](std::shared_ptr<AppOpenAd> a, std::optional<AdError>) { ad = a; });
    h.StepSeconds(1.2);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    // Subscribed before Show so that the opening events are not missed.
    ad->fullScreenContentOpened.Subscribe([&] { events.push_back("opened"); });
    ad->impressionRecorded.Subscribe([&] { events.push_back("impression"); });
    ad->paid.Subscribe([&](AdValue v) { events.push_back("paid " + v.currencyCode); });
    ad->fullScreenContentFailed.Subscribe([&](AdError) { events.push_back("failed"); });
    ad->Show();
    h.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD"}));

    h.LoadText(R"({"objects": [{"name": "Canvas"}]})", "Level", 1);
    h.Step(2);
    ASSERT_NE(network->ShowingOverlay(), nullptr);
    EXPECT_EQ(h.Scenes().Roots().back().get(), network->ShowingOverlay()->Object());

    // A second Show of the same ad, with its overlay still up, has to end in the failed event.
    ad->Show();
    h.Step(2);
    EXPECT_EQ(events.back(), "failed");
}

TEST_F(TestAdNetworkTest, BannerBarAtTheBottomUntilDestroyed) {
    Install({});
    auto banner = network->CreateBannerView("unit", AdSize{AdSize::FullWidth, 90}, AdPosition::Bottom);
    banner->Show();
    // Found without a step or a Load: Show alone creates the bar at once.
    SceneObject* bar = h.Find("/TestAdBanner");
    ASSERT_NE(bar, nullptr);
    Vector2 min, max;
    bar->WorldRect(min, max);
    EXPECT_FLOAT_EQ(min.y, 0);
    EXPECT_FLOAT_EQ(max.y, 90);
    // FullWidth spans the harness screen, 1080 units across.
    EXPECT_FLOAT_EQ(max.x - min.x, 1080);
    banner->Hide();
    EXPECT_FALSE(bar->ActiveSelf());
    banner->Destroy();
    // The bar is looked for only after a frame has passed since Destroy.
    h.Step();
    EXPECT_EQ(h.Find("/TestAdBanner"), nullptr);
}

TEST(AdaptiveBannerHeight, FollowsTheScreenInDensityIndependentUnits) {
    struct Case {
        int pixels;
        float dpi;
        float height;
    };
    // The width is converted to units of 1/160 inch, the height is picked there and converted
    // back. 1600 px at 320 dpi is 800 units, above 720, so 90 units or 180 px; 1440 px is 720
    // units, not above it, so 50 units or 100 px. At 400 units and below the height is 32.
    const Case cases[] = {{800, 160, 90}, {721, 160, 90}, {720, 160, 50}, {401, 160, 50},
                          {400, 160, 32}, {1600, 320, 180}, {1440, 320, 100}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AdaptiveBannerHeight(c.pixels, c.dpi), c.height) << c.pixels << " px at " << c.dpi;
    }
}

}  // namespace
}  // namespace Engine
