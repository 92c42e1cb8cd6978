// TestAdNetwork: the local ad network, the game's only AdNetwork. No ad ever
// leaves the machine: a load ends after a set delay of game time, filled with
// a set chance, and a shown ad is drawn by the game itself (test_ad_overlay.h).
//
//   --ads test  loads fill after the delay (default 1 s), with the fill rate (default 1)
//   --ads fail  every load fails, with a message saying why
//   --ads off   no load ever ends
// In a headless run full-screen ads close themselves when their countdown ends.
//
// While a full-screen ad is on screen the network holds the runtime's level
// clock (runtime.h), so nothing of the level runs behind it; loads, the
// countdown and the ad's events go on in real time.
//
// Load results are made on the network's worker thread and handed to the main
// thread with Runtime::Post; every other event is posted too, so the game's
// handlers always run on the main thread, at the start of a later frame.
// Main thread only, except where noted.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_worker.h"
#include "engine/scene/object_ref.h"

namespace Engine {

class Runtime;
class SceneObject;
class TestAdOverlay;
struct TestAdSettings {
    enum class Mode { Test, Fail, Off };
    Mode mode = Mode::Test;
    float loadDelay = 1.0f;      // game seconds from a load to its result
    float fillRate = 1.0f;       // chance that a load in test mode fills
    float showSeconds = 5.0f;    // countdown of a full-screen ad
    // Close full-screen ads when their countdown ends: headless runs have no
    // player to press the close button.
    bool autoClose = false;

};

class TestAdNetwork final : public AdNetwork, public std::enable_shared_from_this<TestAdNetwork> {
public:
    // Makes a network for the runtime and offers it as Runtime::Service<AdNetwork>().
    static std::shared_ptr<TestAdNetwork> Install(Runtime& runtime, TestAdSettings settings);

    TestAdNetwork(Runtime& runtime, TestAdSettings settings);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoaded onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    const TestAdSettings& Settings() const { return _settings; }
    std::thread::id WorkerThreadId() const { return _worker.ThreadId(); }
    // The full-screen ad on screen, if any.
    TestAdOverlay* ShowingOverlay() const;

    // ---- for the ad formats
    // Starts a load; onResult runs on the main thread with no error when it filled.
    void StartLoad(const std::string& adUnitId, std::function<void(std::optional<AdError>)> onResult);
    // Runs an event on the main thread at the start of the next frame. Any thread.
    void Deliver(std::function<void()> event);
    // Puts a full-screen test ad on screen; nullptr when another one is showing.
    TestAdOverlay* ShowOverlay(const std::string& title, bool rewarded, std::function<void()> onCountdownEnd,
                               std::function<void()> onClosed);
    // A banner bar of this height, hidden until shown; destroyed by the caller.
    SceneObject* CreateBannerBar(float height);
    void DestroyObject(SceneObject* object);

private:
    struct PendingLoad {
        double due = 0;
        std::string adUnitId;
        std::function<void(std::optional<AdError>)> onResult;
    };

    void ScheduleTick();
    void Tick();
    void RunDueLoads(double now);
    bool HasWork() const;
    void ReleaseLevelClock();
    std::optional<AdError> Decide(const std::string& adUnitId, float roll) const;

    Runtime& _runtime;
    TestAdSettings _settings;
    std::vector<PendingLoad> _pending;
    ObjectRef _overlay;
    bool _holdingClock = false;
    std::vector<ObjectRef> _banners;
    bool _tickPosted = false;
    AdWorker _worker;
};

}  // namespace Engine
