// The four ad formats of the local test network. Internal to the network: the
// game holds them through the interfaces of ad_network.h. Each keeps itself
// alive in the events it has posted, so its handlers hear every event it raised.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/ads/ad_network.h"
#include "engine/scene/object_ref.h"

namespace Engine {

class TestAdNetwork;

class TestAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<TestAppOpenAd> {
public:
    explicit TestAppOpenAd(std::weak_ptr<TestAdNetwork> network) : _network(std::move(network)) {}
    void Show() override;

private:
    std::weak_ptr<TestAdNetwork> _network;
    bool _used = false;
};

class TestBannerView final : public BannerView, public std::enable_shared_from_this<TestBannerView> {
public:
    TestBannerView(std::weak_ptr<TestAdNetwork> network, std::string adUnitId, AdSize size)
        : _network(std::move(network)), _adUnitId(std::move(adUnitId)), _size(size) {}
    void Load(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

private:
    std::weak_ptr<TestAdNetwork> _network;
    std::string _adUnitId;
    AdSize _size;
    ObjectRef _bar;
    bool _destroyed = false;
};

// Interstitials and rewarded videos: the network fills or fails a load after
// its delay, and a loaded ad is shown once. The rewarded video reports its
// reward at the end of the overlay's countdown; the interstitial says when it opens.
template <typename Format>
class TestFullScreenAd final : public Format, public std::enable_shared_from_this<TestFullScreenAd<Format>> {
public:
    TestFullScreenAd(std::weak_ptr<TestAdNetwork> network, std::string adUnitId)
        : _network(std::move(network)), _adUnitId(std::move(adUnitId)) {}
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

private:
    static constexpr bool Rewarded = std::is_same_v<Format, RewardedAd>;

    std::weak_ptr<TestAdNetwork> _network;
    std::string _adUnitId;
    bool _loaded = false;
};

using TestInterstitialAd = TestFullScreenAd<InterstitialAd>;
using TestRewardedAd = TestFullScreenAd<RewardedAd>;

}  // namespace Engine
