#include "engine/ads/test_ad_formats.h"

#include "engine/ads/test_ad_network.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// ---- app-open

void TestAppOpenAd::Show() {
    auto network = _network.lock();
    if (!network) return;
    auto self = shared_from_this();
    auto fail = [&](std::string why) {
        network->Deliver([self, why] { self->fullScreenContentFailed.Raise(AdError{why}); });
    };
    if (_used) return fail("Test ad network: this app-open ad was shown already");
    auto onClosed = [self, weak = _network] {
        if (auto n = weak.lock()) n->Deliver([self] { self->fullScreenContentClosed.Raise(); });
    };
    if (!network->ShowOverlay("App-open test ad", false, nullptr, onClosed)) {
        return fail("Test ad network: another full-screen ad is on screen");
    }
    _used = true;
    network->Deliver([self] {
        self->fullScreenContentOpened.Raise();
        self->impressionRecorded.Raise();
        self->paid.Raise(AdValue{"USD", 0});
    });
}

// ---- banner

void TestBannerView::Load(const AdRequest& /*request*/) {
    auto network = _network.lock();
    if (!network || _destroyed) return;
    network->StartLoad(_adUnitId, [self = shared_from_this()](std::optional<AdError> error) {
        if (self->_destroyed) return;
        if (error) self->failedToLoad.Raise(*error);
        else self->loaded.Raise();
    });
}

void TestBannerView::Show() {
    auto network = _network.lock();
    if (!network || _destroyed) return;
    if (!_bar) {
        SceneObject* bar = network->CreateBannerBar(_size.height);
        _bar = bar->shared_from_this();
    }
    _bar->SetActive(true);
}

void TestBannerView::Hide() {
    if (SceneObject* bar = _bar.Get()) bar->SetActive(false);
}

void TestBannerView::Destroy() {
    _destroyed = true;
    auto network = _network.lock();
    if (network && _bar) network->DestroyObject(_bar.Get());
    _bar.Reset();
}

// ---- interstitial

namespace {
// Interstitials and rewarded videos load the same way: the network fills or
// fails after its delay, and the ad raises loaded or failedToLoad.
template <typename Ad>
void LoadFullScreen(const std::shared_ptr<Ad>& self, const std::weak_ptr<TestAdNetwork>& weak,
                    const std::string& adUnitId, bool& loadedFlag) {
    auto network = weak.lock();
    if (!network) return;
    network->StartLoad(adUnitId, [self, &loadedFlag](std::optional<AdError> error) {
        loadedFlag = !error;
        if (error) self->failedToLoad.Raise(*error);
        else self->loaded.Raise();
    });
}
}  // namespace

void TestInterstitialAd::Load(const AdRequest& /*request*/) {
    LoadFullScreen(shared_from_this(), _network, _adUnitId, _loaded);
}

void TestInterstitialAd::Show() {
    auto network = _network.lock();
    if (!network) return;
    if (!_loaded) {
        Log::Debug("Test ad network: the interstitial was shown before it loaded; nothing is shown");
        return;
    }
    auto self = shared_from_this();
    auto onClosed = [self, weak = _network] {
        if (auto n = weak.lock()) n->Deliver([self] { self->closed.Raise(); });
    };
    if (!network->ShowOverlay("Interstitial test ad", false, nullptr, onClosed)) {
        Log::Debug("Test ad network: another full-screen ad is on screen; the interstitial waits");
        return;
    }
    _loaded = false;  // an ad is shown once; the next needs a new load
    network->Deliver([self] { self->opening.Raise(); });
}

// ---- rewarded

void TestRewardedAd::Load(const AdRequest& /*request*/) {
    LoadFullScreen(shared_from_this(), _network, _adUnitId, _loaded);
}

void TestRewardedAd::Show() {
    auto network = _network.lock();
    if (!network) return;
    if (!_loaded) {
        Log::Debug("Test ad network: the rewarded video was shown before it loaded; nothing is shown");
        return;
    }
    auto self = shared_from_this();
    auto onEarned = [self, weak = _network] {
        if (auto n = weak.lock()) n->Deliver([self] { self->userEarnedReward.Raise(Reward{"Reward", 1}); });
    };
    auto onClosed = [self, weak = _network] {
        if (auto n = weak.lock()) n->Deliver([self] { self->closed.Raise(); });
    };
    if (!network->ShowOverlay("Rewarded test video", true, onEarned, onClosed)) {
        Log::Debug("Test ad network: another full-screen ad is on screen; the video waits");
        return;
    }
    _loaded = false;
}

}  // namespace Engine
