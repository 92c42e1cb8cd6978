// AdsManager: every ad of the game. At launch it starts the ad network and
// prepares the four formats one after another (app-open, interstitial, banner,
// rewarded video); it offers the app-open ad on the way from the intro into
// the game, keeps a banner at the bottom and raises the panels above it, shows
// an interstitial after every fifth finished level, and hands out hints, lives
// and explanations for watched videos.
//
// Lives on an object of the intro scene and survives scene loads; the first
// instance is Instance, a later one destroys its own object. The ad unit ids
// are scene data. Every handler runs on the main thread: the ad network posts
// its events there. Ad failures are logged and never reach the player.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Managers::Ads {

class AdsManager : public Engine::SceneComponent {
public:
    enum class RewardType { Hint = 0, Life = 1, Explain = 2 };

    static AdsManager* Instance;
    static constexpr int ClickCountMaxLevelFinish = 5;

    std::string openAdMobId;
    std::string bannerAdMobId;
    std::string interstitalAdMobId;
    std::string rewardedAdId;
    bool isOpenAdShown = false;
    bool isBannerShown = false;  // read by BannerCanvasScaler

    static void Bind(Engine::ClassBinder<AdsManager>& b);

    void OnCreate() override;
    // Starts the ad network and the staged loading.
    void OnStart() override;
    // The banner goes with the manager.
    void OnDisable() override;
    void OnDestroy() override;

    // ---- app-open ad
    // Called by the intro's start-up 4 seconds after launch. Every path ends in
    // exactly one load of the last unlocked level: at once when no ad is ready,
    // otherwise when the shown ad is dismissed or fails to show.
    void ShowOpenAd();
    void CreateAndLoadAppOpen();

    // ---- interstitial
    // Counts a finished level; every fifth one asks for the interstitial.
    void ShowInterstitailOnLevelFinished();
    void ShowInterstitial();
    // Shows the interstitial when it is loaded, otherwise asks for a new load.
    void ShowAdMob();

    // ---- banner
    // Marks the banner as shown, raises the panels of a level scene and shows it.
    void ShowBanner();
    // Hides the banner view; changes no flag and no panel.
    void HideBanner();

    // ---- rewarded video (one tap of a watch-video button)
    // Shows the video for this reward, or the no-video panel. Returns nothing, despite the name.
    void IsVideoRewardAvailable(RewardType rewardType);
    void ShowVideoReward();
    // Grants the reward of the last request: one hint, one life, or the explanation.
    void VideoRewarded();

    // ---- state, for the menu and for tests
    RewardType CurrentRewardType() const { return _rewardType; }
    int ClickCountLevelFinish() const { return _clickCountLevelFinish; }
    bool HasOpenAd() const { return _openAdMob != nullptr; }
    Engine::BannerView* Banner() const { return _banner.get(); }
    Engine::InterstitialAd* Interstitial() const { return _interstitialAdMob.get(); }
    std::shared_ptr<Engine::RewardedAd> Rewarded() const { return _rewardedAd; }

private:
    Engine::Routine InitializeAds();
    Engine::AdNetwork* Network() const;
    void LoadLastUnlockedLevel();

    void OnAppOpenLoaded(std::shared_ptr<Engine::AppOpenAd> ad, std::optional<Engine::AdError> error);
    void HandleOpenAdPresented();
    void HandleOpenAdImpression();
    void HandleOpenAdPaid(Engine::AdValue value);
    void HandleOpenAdDismissed();
    void HandleOpenAdFailedToPresent(Engine::AdError error);

    void RequestBanner();
    void LoadBanner();
    void HandleOnAdLoadedBanner();
    void HandleOnAdFailedToLoadBanner(Engine::AdError error);
    void HandleOnAdOpenedBanner();
    void HandleOnAdClosedBanner();

    void RequestInterstitial();
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(Engine::AdError error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    void CreateAndLoadRewardedAd();
    void HandleRewardedVideoLoaded();
    void HandleRewardedVideoFailedToLoad(Engine::AdError error);
    void HandleUserEarnedReward(Engine::Reward reward);
    void HandleRewardedVideoClosed();

    std::shared_ptr<Engine::AppOpenAd> _openAdMob;
    std::shared_ptr<Engine::InterstitialAd> _interstitialAdMob;
    std::shared_ptr<Engine::RewardedAd> _rewardedAd;
    Engine::AdRequest _requestOpenAdMob;
    Engine::AdRequest _requestAdMobInterstitial;
    Engine::AdRequest _rewardedVideoRequest;
    Engine::AdRequest _bannerRequest;
    std::shared_ptr<Engine::BannerView> _banner;
    RewardType _rewardType = RewardType::Hint;
    int _clickCountLevelFinish = 0;
};

}  // namespace Resources::Scripts::Managers::Ads
