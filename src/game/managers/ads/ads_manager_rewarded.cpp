// AdsManager, the rewarded video: the watch-video requests, the reward on the
// network's earned event only, and the preload of the next video after every
// close.
#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/ads/scene_menu.h"
#include "game/managers/game_manager.h"

namespace Resources::Scripts::Managers::Ads {

using Engine::Log;

void AdsManager::CreateAndLoadRewardedAd() {
    Engine::AdNetwork* network = Network();
    if (!network) return;
    // The handlers stay on the video they came from, so an earned event that
    // arrives after its close still grants the reward.
    _rewardedAd = network->CreateRewardedAd(rewardedAdId);
    _rewardedAd->loaded.Subscribe(Listener(&AdsManager::HandleRewardedVideoLoaded));
    _rewardedAd->failedToLoad.Subscribe(Listener(&AdsManager::HandleRewardedVideoFailedToLoad));
    _rewardedAd->userEarnedReward.Subscribe(Listener(&AdsManager::HandleUserEarnedReward));
    _rewardedAd->closed.Subscribe(Listener(&AdsManager::HandleRewardedVideoClosed));
    _rewardedVideoRequest = Engine::AdRequestBuilder().Build();
    _rewardedAd->Load(_rewardedVideoRequest);
}

void AdsManager::IsVideoRewardAvailable(RewardType rewardType) {
    // First, so that the reward always follows the last request.
    _rewardType = rewardType;
    Log::Debug("isVideoAvailable");
    if (_rewardedAd && _rewardedAd->IsLoaded()) {
        Log::Debug("Video reward is available!");
        _rewardedAd->Show();
    } else {
        // No load here: the one loading now, or the next after a close, is offered next time.
        Log::Debug("Video reward is not available!");
        CallSceneMenu(*Object()->Scene(), "ShowNoVideoAvailablePanel");
    }
}

void AdsManager::ShowVideoReward() {
    if (_rewardedAd && _rewardedAd->IsLoaded()) _rewardedAd->Show();
    else CallSceneMenu(*Object()->Scene(), "ShowNoVideoAvailablePanel");
}

void AdsManager::HandleRewardedVideoLoaded() { Log::Debug("HandleRewardBasedVideoLoaded event received"); }

void AdsManager::HandleRewardedVideoFailedToLoad(Engine::AdError /*error*/) {
    // The line names no reason. No retry: the next load follows the next close.
    Log::Debug("HandleRewardBasedVideoFailedToLoad event received with message: ");
    CallSceneMenu(*Object()->Scene(), "ShowNoVideoAvailablePanel");
}

void AdsManager::HandleUserEarnedReward(Engine::Reward reward) {
    // The network's amount and type are only logged: one earned event is one hint or one life.
    // The shortest text that reads back as the same amount: 2.5, 10, 1500000.
    char amount[32];
    const auto written = std::to_chars(amount, amount + sizeof amount, reward.amount);
    Log::Debug("HandleRewardBasedVideoRewarded event received for " + std::string(amount, written.ptr) + " " +
               reward.type);
    VideoRewarded();
}

void AdsManager::HandleRewardedVideoClosed() {
    Log::Debug("HandleRewardBasedVideoClosed event received");
    CreateAndLoadRewardedAd();
}

void AdsManager::VideoRewarded() {
    const Engine::SceneManager& scenes = *Object()->Scene();
    switch (_rewardType) {
        case RewardType::Hint:
            if (GameManager::Instance) GameManager::Instance->UserGotHint();
            CallSceneMenu(scenes, "UpdateHintsAndLives");
            CallSceneMenu(scenes, "CloseNoMoreHintsPanel");
            break;
        case RewardType::Life:
            if (GameManager::Instance) GameManager::Instance->UserGotLife();
            CallSceneMenu(scenes, "UpdateHintsAndLives");
            CallSceneMenu(scenes, "CloseNoMoreLivesPanel");
            break;
        case RewardType::Explain:
            CallSceneMenu(scenes, "ShowLevelExplanation");
            break;
    }
}

}  // namespace Resources::Scripts::Managers::Ads
