// The four ad formats of the local test network. Internal to the network: the
// game holds them through the interfaces of ad_network.h. Each keeps itself
// alive in the events it has posted, so its handlers hear every event it raised.
#pragma once

#include <memory>
#include <string>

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

class TestInterstitialAd final : public InterstitialAd, public std::enable_shared_from_this<TestInterstitialAd> {
public:
    TestInterstitialAd(std::weak_ptr<TestAdNetwork> network, std::string adUnitId)
        : _network(std::move(network)), _adUnitId(std::move(adUnitId)) {}
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

private:
    std::weak_ptr<TestAdNetwork> _network;
    std::string _adUnitId;
    bool _loaded = false;
};

class TestRewardedAd final : public RewardedAd, public std::enable_shared_from_this<TestRewardedAd> {
public:
    TestRewardedAd(std::weak_ptr<TestAdNetwork> network, std::string adUnitId)
        : _network(std::move(network)), _adUnitId(std::move(adUnitId)) {}
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return _loaded; }
    void Show() override;

private:
    std::weak_ptr<TestAdNetwork> _network;
    std::string _adUnitId;
    bool _loaded = false;
};

}  // namespace Engine
