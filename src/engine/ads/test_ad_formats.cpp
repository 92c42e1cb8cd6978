/*
 * Loads go through the network's StartLoad and full-screen shows through its ShowOverlay, with
 * callbacks that hold a shared pointer to the ad. The network itself is held weakly, so a load or
 * show after it has gone does nothing. Events that follow a show are posted with Deliver, not
 * raised inside the call. A full-screen ad marks itself used or unloaded only once the overlay is
 * accepted, so a refused show uses nothing up.
 */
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
    // The overlay's callback owns the ad, which therefore outlives a handle the game drops while
    // it is on screen.
    auto onClosed = [self, weak = _network] {
        if (auto n = weak.lock()) n->Deliver([self] { self->fullScreenContentClosed.Raise(); });
    };
    if (!network->ShowOverlay("App-open test ad", false, nullptr, onClosed)) {
        return fail("Test ad network: another full-screen ad is on screen");
    }
    _used = true;
    // One posted call for all three keeps their order: opened, impression, paid.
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
        // A load begun before Destroy can still report; its result is dropped here.
        if (self->_destroyed) return;
        if (error) self->failedToLoad.Raise(*error);
        else self->loaded.Raise();
    });
}

void TestBannerView::Show() {
    auto network = _network.lock();
    if (!network || _destroyed) return;
    // The bar is built at the first show and kept through Hide, so later shows only switch it on.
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

// ---- interstitial and rewarded video

template <typename Format>
void TestFullScreenAd<Format>::Load(const AdRequest& /*request*/) {
    auto network = _network.lock();
    if (!network) return;
    network->StartLoad(_adUnitId, [self = this->shared_from_this()](std::optional<AdError> error) {
        // A failed load also clears an ad loaded earlier: IsLoaded follows the latest result.
        self->_loaded = !error;
        if (error) self->failedToLoad.Raise(*error);
        else self->loaded.Raise();
    });
}

template <typename Format>
void TestFullScreenAd<Format>::Show() {
    const std::string what = Rewarded ? "the rewarded video" : "the interstitial";
    auto network = _network.lock();
    if (!network) return;
    if (!_loaded) {
        Log::Debug("Test ad network: " + what + " was shown before it loaded; nothing is shown");
        return;
    }
    auto self = this->shared_from_this();
    std::function<void()> onEarned;
    // For an interstitial onEarned stays empty.
    if constexpr (Rewarded) {
        onEarned = [self, weak = _network] {
            if (auto n = weak.lock()) n->Deliver([self] { self->userEarnedReward.Raise(Reward{"Reward", 1}); });
        };
    }
    auto onClosed = [self, weak = _network] {
        if (auto n = weak.lock()) n->Deliver([self] { self->closed.Raise(); });
    };
    if (!network->ShowOverlay(Rewarded ? "Rewarded test video" : "Interstitial test ad", Rewarded, onEarned,
                              onClosed)) {
        Log::Debug("Test ad network: another full-screen ad is on screen; " + what + " waits");
        return;
    }
    _loaded = false;  // an ad is shown once; the next needs a new load
    if constexpr (!Rewarded) network->Deliver([self] { self->opening.Raise(); });
}

// The template's bodies are in this file, so other files can link only against the formats
// instantiated here.
template class TestFullScreenAd<InterstitialAd>;
template class TestFullScreenAd<RewardedAd>;

}  // namespace Engine
