/*
 * Loads and shows the app-open ad, the banner and the interstitial through the runtime's ad
 * network service, and starts the rewarded format. OnStart launches a routine that creates the
 * formats in turn; after that the network's events drive the work, as handlers store the loaded
 * ad, change the shown flags, load again or go on to the level. The formats meet in one place: an
 * opening interstitial makes the banner load again. The create methods do nothing without a
 * network service, and the show methods cope with an ad that does not exist yet.
 */
#include "game/managers/ads/ads_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/managers/ads/banner_canvas_scaler.h"
#include "game/managers/game_manager.h"

namespace Resources::Scripts::Managers::Ads {

using Engine::Log;

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Bind(Engine::ClassBinder<AdsManager>& b) {
    b.Field("openAdMobId", &AdsManager::openAdMobId)
        .Field("bannerAdMobId", &AdsManager::bannerAdMobId)
        .Field("interstitalAdMobId", &AdsManager::interstitalAdMobId)
        .Field("rewardedAdId", &AdsManager::rewardedAdId)
        .Operation("ShowOpenAd", &AdsManager::ShowOpenAd)
        .Operation("CreateAndLoadAppOpen", &AdsManager::CreateAndLoadAppOpen)
        .Operation("ShowInterstitailOnLevelFinished", &AdsManager::ShowInterstitailOnLevelFinished)
        .Operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Operation("ShowAdMob", &AdsManager::ShowAdMob)
        .Operation("ShowBanner", &AdsManager::ShowBanner)
        .Operation("HideBanner", &AdsManager::HideBanner)
        .Operation("ShowVideoReward", &AdsManager::ShowVideoReward)
        .Operation("VideoRewarded", &AdsManager::VideoRewarded);
}

// ---- lifecycle

void AdsManager::OnCreate() {
    if (!ClaimPersistentInstance(Instance)) return;
}

void AdsManager::OnStart() {
    // A later instance that lost the claim in OnCreate stops here, so the network is not started
    // twice and no second loading routine runs.
    if (Instance != this) return;
    // The game does not wait for the network's start-up; the loads below queue behind it.
    if (Engine::AdNetwork* network = Network()) network->Initialize([] {});
    StartRoutine(InitializeAds());
}

void AdsManager::OnDisable() {
    // Destroy takes the view down; reset alone would only drop this reference. With the pointer
    // null, later show, hide and load calls skip the banner.
    if (_banner) {
        _banner->Destroy();
        _banner.reset();
    }
}

void AdsManager::OnDestroy() {
    // A duplicate also passes through here, and it must not clear the pointer to the first
    // instance.
    if (Instance == this) Instance = nullptr;
}

Engine::AdNetwork* AdsManager::Network() const {
    Engine::AdNetwork* network = Object()->Scene()->GetRuntime().Service<Engine::AdNetwork>();
    if (!network) {
        // The flag is static because each format asks for the network separately; a runtime
        // without the service logs one error, not one per format.
        static bool told = false;
        if (!told) Log::Error("AdsManager: the runtime offers no ad network service, so no ad will load");
        told = true;
    }
    return network;
}

// The formats start one after another, so that the app-open ad, which is
// needed first, is not slowed by the others.
Engine::Routine AdsManager::InitializeAds() {
    // The app-open request goes out at the end of the first frame and the interstitial 3 seconds
    // later. The banner view and the rewarded video follow one frame apart, and the banner's load
    // comes another second on, so the whole sequence takes a little over 4 seconds.
    co_await Engine::WaitForEndOfFrame();
    CreateAndLoadAppOpen();
    co_await Engine::WaitForSeconds(3);
    RequestInterstitial();
    co_await Engine::WaitForEndOfFrame();
    RequestBanner();
    co_await Engine::WaitForEndOfFrame();
    CreateAndLoadRewardedAd();
    co_await Engine::WaitForSeconds(1);
    // Has to follow RequestBanner, which creates both the view and the request used here.
    LoadBanner();
}

void AdsManager::LoadLastUnlockedLevel() {
    int level = 1;
    if (GameManager::Instance) level = GameManager::Instance->LastLevelUnlocked();
    else Log::Error("AdsManager: no GameManager in the scene; going on to level 1");
    // The level number is passed on unchanged as the scene to load: with level 7 unlocked last,
    // scene 7 is loaded.
    Object()->Scene()->LoadScene(level);
}

// ---- app-open ad

void AdsManager::CreateAndLoadAppOpen() {
    Engine::AdNetwork* network = Network();
    if (!network) return;
    _requestOpenAdMob = Engine::AdRequestBuilder().Build();
    network->LoadAppOpenAd(openAdMobId, Engine::ScreenOrientation::Portrait, _requestOpenAdMob,
                           Listener(&AdsManager::OnAppOpenLoaded));
}

void AdsManager::OnAppOpenLoaded(std::shared_ptr<Engine::AppOpenAd> ad, std::optional<Engine::AdError> error) {
    // After a failure `_openAdMob` keeps what it held, normally null, and ShowOpenAd then goes
    // straight to the level.
    if (error) {
        Log::Debug("Failed to load the ad. (reason: " + error->message + ")");
        return;
    }
    _openAdMob = std::move(ad);
}

void AdsManager::ShowOpenAd() {
    if (!_openAdMob || isOpenAdShown) {
        LoadLastUnlockedLevel();
        return;
    }
    // Subscribed before Show so that no event is missed. The first two matter most: once an ad is
    // on its way, only the dismissed and failed handlers load the level, and without them the
    // player would stay in the intro.
    _openAdMob->fullScreenContentClosed.Subscribe(Listener(&AdsManager::HandleOpenAdDismissed));
    _openAdMob->fullScreenContentFailed.Subscribe(Listener(&AdsManager::HandleOpenAdFailedToPresent));
    _openAdMob->fullScreenContentOpened.Subscribe(Listener(&AdsManager::HandleOpenAdPresented));
    _openAdMob->impressionRecorded.Subscribe(Listener(&AdsManager::HandleOpenAdImpression));
    _openAdMob->paid.Subscribe(Listener(&AdsManager::HandleOpenAdPaid));
    _openAdMob->Show();
}

void AdsManager::HandleOpenAdPresented() {
    Log::Debug("Displayed app open ad");
    isOpenAdShown = true;
}

void AdsManager::HandleOpenAdImpression() { Log::Debug("Recorded ad impression"); }

void AdsManager::HandleOpenAdPaid(Engine::AdValue value) {
    // The line has no closing parenthesis; log readers match it as it is.
    Log::Debug("Received paid event. (currency: " + value.currencyCode + ", value: " + std::to_string(value.value));
}

void AdsManager::HandleOpenAdDismissed() {
    Log::Debug("Closed app open ad");
    // An ad is shown once. Another needs a new CreateAndLoadAppOpen; until that load arrives,
    // ShowOpenAd finds null and loads the level directly.
    _openAdMob.reset();
    isOpenAdShown = false;
    LoadLastUnlockedLevel();
}

void AdsManager::HandleOpenAdFailedToPresent(Engine::AdError error) {
    Log::Debug("Failed to present the ad (reason: " + error.message + ")");
    _openAdMob.reset();
    LoadLastUnlockedLevel();
}

// ---- banner

void AdsManager::RequestBanner() {
    Engine::AdNetwork* network = Network();
    if (!network) return;
    // The old view is destroyed before its pointer is overwritten, since nothing could take it
    // down afterwards.
    if (_banner) _banner->Destroy();
    _banner = network->CreateBannerView(bannerAdMobId, Engine::AdSize::AnchoredAdaptive(Engine::ScreenOrientation::Portrait),
                                        Engine::AdPosition::Bottom);
    _banner->loaded.Subscribe(Listener(&AdsManager::HandleOnAdLoadedBanner));
    _banner->failedToLoad.Subscribe(Listener(&AdsManager::HandleOnAdFailedToLoadBanner));
    _banner->opening.Subscribe(Listener(&AdsManager::HandleOnAdOpenedBanner));
    _banner->closed.Subscribe(Listener(&AdsManager::HandleOnAdClosedBanner));
    // Only prepared here and kept as a field, because LoadBanner and the interstitial's opened
    // handler both load with it.
    _bannerRequest = Engine::AdRequestBuilder().Build();
}

void AdsManager::LoadBanner() {
    if (_banner) _banner->Load(_bannerRequest);
}

void AdsManager::HandleOnAdLoadedBanner() {
    Log::Debug("HandleAdLoaded event received");
    ShowBanner();
}

void AdsManager::HandleOnAdFailedToLoadBanner(Engine::AdError error) {
    Log::Debug("HandleFailedToReceiveAd event received with message: " + error.message);
    // Panels created from now on read this flag and stay at their normal height.
    isBannerShown = false;
}

void AdsManager::HandleOnAdOpenedBanner() { Log::Debug("HandleAdOpened event received"); }

void AdsManager::HandleOnAdClosedBanner() {
    Log::Debug("HandleAdClosed event received");
    isBannerShown = false;
}

void AdsManager::ShowBanner() {
    isBannerShown = true;
    Engine::SceneManager& scenes = *Object()->Scene();
    std::vector<BannerCanvasScaler*> scalers = scenes.FindObjectsOfType<BannerCanvasScaler>();
    // The intro scene has no panels to raise; a level scene's panels clear the banner.
    if (scenes.ActiveSceneBuildIndex() > 0) {
        for (BannerCanvasScaler* scaler : scalers) scaler->ScaleCanvasForBanner();
    }
    if (_banner) _banner->Show();
}

void AdsManager::HideBanner() {
    if (_banner) _banner->Hide();
}

// ---- interstitial

void AdsManager::RequestInterstitial() {
    Engine::AdNetwork* network = Network();
    if (!network) return;
    // This object is kept for the whole session: later loads reuse it, so the four handlers below
    // are attached once and each event is handled once.
    _interstitialAdMob = network->CreateInterstitialAd(interstitalAdMobId);
    _interstitialAdMob->loaded.Subscribe(Listener(&AdsManager::HandleOnAdLoaded));
    _interstitialAdMob->failedToLoad.Subscribe(Listener(&AdsManager::HandleOnAdFailedToLoad));
    _interstitialAdMob->opening.Subscribe(Listener(&AdsManager::HandleOnAdOpened));
    _interstitialAdMob->closed.Subscribe(Listener(&AdsManager::HandleOnAdClosed));
    _requestAdMobInterstitial = Engine::AdRequestBuilder().Build();
    _interstitialAdMob->Load(_requestAdMobInterstitial);
}

void AdsManager::HandleOnAdLoaded() { Log::Debug("HandleAdLoaded event received"); }

void AdsManager::HandleOnAdFailedToLoad(Engine::AdError error) {
    Log::Debug("HandleFailedToReceiveAd event received with message: " + error.message);
}

void AdsManager::HandleOnAdOpened() {
    Log::Debug("HandleAdOpened event received");
    // A failed or closed banner comes back with every interstitial.
    if (_banner) _banner->Load(_bannerRequest);
}

void AdsManager::HandleOnAdClosed() {
    Log::Debug("HandleAdClosed event received");
    // Loads the next interstitial as soon as this one closes, giving it the time of the coming
    // levels to arrive.
    if (_interstitialAdMob) _interstitialAdMob->Load(_requestAdMobInterstitial);
}

void AdsManager::ShowInterstitailOnLevelFinished() {
    ++_clickCountLevelFinish;
    // Calls one to four leave the count at 1 to 4 and only log; the fifth reaches 5, resets it to
    // 0 and asks for the ad, as does the tenth. The reset keeps the count from passing the limit,
    // so testing for equality is enough.
    if (_clickCountLevelFinish == ClickCountMaxLevelFinish) {
        // The count restarts whether or not an interstitial is ready.
        _clickCountLevelFinish = 0;
        ShowInterstitial();
    } else {
        Log::Debug("DONT ShowInterstial : clickCount : " + std::to_string(_clickCountLevelFinish));
    }
}

void AdsManager::ShowInterstitial() {
    Log::Debug("ShowInterstial");
    ShowAdMob();
}

void AdsManager::ShowAdMob() {
    if (!_interstitialAdMob) return;  // the start-up has not made it yet; it loads it when it does
    // When nothing is loaded, this call shows no ad: the loaded handler only logs, so the new ad
    // waits for a later call.
    if (_interstitialAdMob->IsLoaded()) _interstitialAdMob->Show();
    else _interstitialAdMob->Load(_requestAdMobInterstitial);
}

}  // namespace Resources::Scripts::Managers::Ads
