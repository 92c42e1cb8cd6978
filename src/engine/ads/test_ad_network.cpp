#include "engine/ads/test_ad_network.h"

#include <algorithm>
#include <sstream>

#include "engine/ads/test_ad_formats.h"
#include "engine/ads/test_ad_overlay.h"
#include "engine/core/random.h"
#include "engine/scene/runtime.h"

namespace Engine {

std::shared_ptr<TestAdNetwork> TestAdNetwork::Install(Runtime& runtime, TestAdSettings settings) {
    auto network = std::make_shared<TestAdNetwork>(runtime, settings);
    runtime.SetService<AdNetwork>(network);
    network->ScheduleTick();
    return network;
}

TestAdNetwork::TestAdNetwork(Runtime& runtime, TestAdSettings settings) : _runtime(runtime), _settings(settings) {}

// The worker joins in its own destructor; it is idle then, since every batch
// finishes inside the tick that started it.
TestAdNetwork::~TestAdNetwork() = default;

void TestAdNetwork::Initialize(std::function<void()> onComplete) {
    if (onComplete) Deliver(std::move(onComplete));
}

void TestAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation /*orientation*/,
                                  const AdRequest& /*request*/, AppOpenLoaded onLoaded) {
    StartLoad(adUnitId, [weak = weak_from_this(), onLoaded](std::optional<AdError> error) {
        if (error) onLoaded(nullptr, error);
        else onLoaded(std::make_shared<TestAppOpenAd>(weak), std::nullopt);
    });
}

std::shared_ptr<BannerView> TestAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                            AdPosition /*position*/) {
    return std::make_shared<TestBannerView>(weak_from_this(), adUnitId, size);
}

std::shared_ptr<InterstitialAd> TestAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_shared<TestInterstitialAd>(weak_from_this(), adUnitId);
}

std::shared_ptr<RewardedAd> TestAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<TestRewardedAd>(weak_from_this(), adUnitId);
}

TestAdOverlay* TestAdNetwork::ShowingOverlay() const {
    SceneObject* o = _overlay.Get();
    return o ? o->GetComponent<TestAdOverlay>() : nullptr;
}

void TestAdNetwork::StartLoad(const std::string& adUnitId, std::function<void(std::optional<AdError>)> onResult) {
    if (_settings.mode == TestAdSettings::Mode::Off) return;  // "no ad ever loads": no result either
    _pending.push_back({_runtime.Clock().unscaledTime + _settings.loadDelay, adUnitId, std::move(onResult)});
    ScheduleTick();
}

void TestAdNetwork::Deliver(std::function<void()> event) { _runtime.Post(std::move(event)); }

TestAdOverlay* TestAdNetwork::ShowOverlay(const std::string& title, bool rewarded,
                                          std::function<void()> onCountdownEnd, std::function<void()> onClosed) {
    if (ShowingOverlay()) return nullptr;
    SceneManager& scenes = _runtime.Scenes();
    SceneObject* root = scenes.CreateObject("TestAdOverlay");
    scenes.MarkPersistent(root);
    // Built inactive so that the fields are set before the overlay's creation call.
    root->SetActive(false);
    auto* overlay = root->AddComponent<TestAdOverlay>();
    overlay->title = title;
    overlay->rewarded = rewarded;
    overlay->countdownSeconds = _settings.showSeconds;
    overlay->autoClose = _settings.autoClose;
    overlay->onCountdownEnd = std::move(onCountdownEnd);
    // The level stands still behind a full-screen ad; the ad itself counts on real time.
    overlay->onClosed = [weak = weak_from_this(), onClosed = std::move(onClosed)] {
        if (auto network = weak.lock()) network->ReleaseLevelClock();
        if (onClosed) onClosed();
    };
    _runtime.HoldLevelClock(true);
    _holdingClock = true;
    root->SetActive(true);
    root->SetAsLastSibling();
    _overlay = root->shared_from_this();
    ScheduleTick();
    return overlay;
}

SceneObject* TestAdNetwork::CreateBannerBar(float height) {
    SceneManager& scenes = _runtime.Scenes();
    SceneObject* bar = BuildTestBannerBar(scenes, height);
    scenes.MarkPersistent(bar);
    bar->SetActive(false);
    _banners.push_back(bar->shared_from_this());
    ScheduleTick();
    return bar;
}

void TestAdNetwork::DestroyObject(SceneObject* object) {
    // Through the object's own scene manager: this also runs while the runtime
    // tears its scene manager down and the manager takes its banner with it.
    if (object && object->Scene()) object->Scene()->Destroy(object);
}

void TestAdNetwork::ScheduleTick() {
    // A posted call runs at the start of the next frame; posting again from it
    // makes a tick per frame without a frame system to unregister. Only while
    // there is something to tick for: an idle network costs its frames nothing.
    if (_tickPosted) return;
    _tickPosted = true;
    _runtime.Post([weak = weak_from_this()] {
        if (auto network = weak.lock()) {
            network->_tickPosted = false;
            network->Tick();
            if (network->HasWork()) network->ScheduleTick();
        }
    });
}

bool TestAdNetwork::HasWork() const { return !_pending.empty() || _holdingClock || _overlay || !_banners.empty(); }

void TestAdNetwork::Tick() {
    if (!_pending.empty()) RunDueLoads(_runtime.Clock().unscaledTime);
    // An overlay that went without being closed (destroyed with its scene manager) lets the level go on too.
    if (!_overlay) ReleaseLevelClock();
    // Test ads stay above everything, also above the roots of a scene loaded since.
    std::erase_if(_banners, [](const ObjectRef& r) { return !r; });
    for (const ObjectRef& bar : _banners) bar->SetAsLastSibling();
    if (SceneObject* overlay = _overlay.Get()) overlay->SetAsLastSibling();
}

void TestAdNetwork::RunDueLoads(double now) {
    std::vector<std::function<void()>> jobs;
    auto due = std::stable_partition(_pending.begin(), _pending.end(),
                                     [now](const PendingLoad& p) { return p.due > now + 1e-9; });
    for (auto it = due; it != _pending.end(); ++it) {
        // The roll comes from the game's generator, so --seed replays the fills too.
        float roll = Random::Value();
        jobs.push_back([this, roll, load = std::move(*it)] {
            std::optional<AdError> result = Decide(load.adUnitId, roll);
            Deliver([onResult = load.onResult, result] { onResult(result); });
        });
    }
    _pending.erase(due, _pending.end());
    _worker.RunBatch(std::move(jobs));
}

void TestAdNetwork::ReleaseLevelClock() {
    if (!_holdingClock) return;
    _holdingClock = false;
    _runtime.HoldLevelClock(false);
}

std::optional<AdError> TestAdNetwork::Decide(const std::string& adUnitId, float roll) const {
    if (adUnitId.empty()) return AdError{"Test ad network: no ad unit id was given; set one in the scene"};
    if (_settings.mode == TestAdSettings::Mode::Fail) {
        return AdError{"Test ad network: no fill, every load fails in fail mode (--ads fail)"};
    }
    if (roll >= _settings.fillRate) {
        std::ostringstream why;
        why << "Test ad network: no fill (fill rate " << _settings.fillRate << ")";
        return AdError{why.str()};
    }
    return std::nullopt;
}

}  // namespace Engine
