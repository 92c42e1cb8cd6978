// The advertising SDK as the game sees it: start-up, and the app-open, banner,
// interstitial and rewarded formats with their loads, shows and events. The one
// implementation is the local test network (test_ad_network.h); the runtime
// offers it as the service Runtime::Service<AdNetwork>().
//
// Every call is main-thread only, and every event is raised on the main thread,
// in a frame after the call that caused it. An ad object stays alive while the
// network still has events of it to deliver, so handlers subscribed to an ad
// hear its last events even after the game has dropped its handle.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_types.h"

namespace Engine {

// A loaded app-open ad; it can be shown once.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;

    AdEvent<> fullScreenContentOpened;
    AdEvent<> fullScreenContentClosed;
    AdEvent<AdError> fullScreenContentFailed;
    AdEvent<> impressionRecorded;
    AdEvent<AdValue> paid;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the banner off the screen for good; no event follows.
    virtual void Destroy() = 0;

    AdEvent<> loaded;
    AdEvent<AdError> failedToLoad;
    AdEvent<> opening;
    AdEvent<> closed;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> loaded;
    AdEvent<AdError> failedToLoad;
    AdEvent<> opening;
    AdEvent<> closed;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> loaded;
    AdEvent<AdError> failedToLoad;
    AdEvent<Reward> userEarnedReward;
    AdEvent<> closed;
};

class AdNetwork {
public:
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Calls onLoaded once, with the ad or with the error.
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                               AppOpenLoaded onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace Engine
