// The rewarded video: what a watch-video tap shows, the reward granted on the
// network's earned event only (in whichever order it comes with the close),
// and the preload of the next video after every close.
#include "ads_fixture.h"

#include <stdexcept>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Resources::Scripts::Managers::Ads {
namespace {

using Engine::TestAdSettings;
using Mode = TestAdSettings::Mode;
using RewardType = AdsManager::RewardType;

class RewardedVideo : public AdsLaunch {
protected:
    // The game in level 1 with its menu, and the first video loaded.
    void EnterLevel(TestAdSettings settings = {}) {
        Launch(settings, false);
        h->Scenes().LoadScene(1);
        h->StepSeconds(5);
    }
    GameManager& Game() { return *GameManager::Instance; }
    Engine::Text& HintLabel() {
        Engine::Text* label = h->Get<Engine::Text>("/Canvas/HintsLeft");
        if (!label) throw std::runtime_error("the level scene lost its hint label");
        return *label;
    }
    float ExplanationAlpha() {
        auto* group = h->Get<Engine::CanvasGroup>("/Canvas/Explanation");
        return group ? group->alpha : -1;
    }
    bool Active(const char* path) { return h->Find(path)->ActiveSelf(); }
};

TEST_F(RewardedVideo, HintWatchedToTheEnd) {
    EnterLevel();
    Game().hintsLeft = 0;
    std::shared_ptr<Engine::RewardedAd> first = Ads().Rewarded();
    ASSERT_TRUE(first->IsLoaded());
    Ads().IsVideoRewardAvailable(RewardType::Hint);
    EXPECT_TRUE(Logged("isVideoAvailable"));
    EXPECT_TRUE(Logged("Video reward is available!"));
    CloseOverlayAfterCountdown();

    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 1 Reward"));
    EXPECT_TRUE(Logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(Game().hintsLeft, 1);
    EXPECT_EQ(HintLabel().text, "1");
    EXPECT_FALSE(Active("/Canvas/Black"));
    // A new video is made and loading.
    EXPECT_NE(Ads().Rewarded(), first);
    EXPECT_FALSE(Ads().Rewarded()->IsLoaded());
    h->StepSeconds(1.2);
    EXPECT_TRUE(Ads().Rewarded()->IsLoaded());
}

// The reward follows the earned event alone, whatever the order of earned and
// closed: the handlers stay on the video they came from after the close replaced it.
TEST_F(RewardedVideo, RewardOnlyFromTheEarnedEvent) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        int lives;
    };
    const Case cases[] = {{"earned then closed", {"earned", "closed"}, 1},
                          {"closed then earned", {"closed", "earned"}, 1},
                          {"closed early", {"closed"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneLoads().clear();
        EnterLevel();
        Game().livesLeft = 0;
        Ads().IsVideoRewardAvailable(RewardType::Life);
        h->Step(2);
        std::shared_ptr<Engine::RewardedAd> video = Ads().Rewarded();
        for (const std::string& e : c.events) {
            if (e == "earned") video->userEarnedReward.Raise(Engine::Reward{"coins", 10});
            else video->closed.Raise();
        }
        EXPECT_EQ(Game().livesLeft, c.lives);
        EXPECT_NE(Ads().Rewarded(), video);  // replaced at the close
        h.reset();
    }
}

TEST_F(RewardedVideo, EarnedAmountIsLoggedButGrantsOne) {
    EnterLevel();
    Game().hintsLeft = 3;
    Ads().IsVideoRewardAvailable(RewardType::Hint);
    Ads().Rewarded()->userEarnedReward.Raise(Engine::Reward{"coins", 2.5});
    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 2.5 coins"));
    EXPECT_EQ(Game().hintsLeft, 4);
    // A large amount is written out in full, not cut to six digits.
    Ads().Rewarded()->userEarnedReward.Raise(Engine::Reward{"coins", 1500000});
    EXPECT_TRUE(Logged("HandleRewardBasedVideoRewarded event received for 1500000 coins"));
    EXPECT_EQ(Game().hintsLeft, 5);
}

TEST_F(RewardedVideo, HintAtTheCapStaysButTheMenuIsRefreshed) {
    EnterLevel();
    Game().hintsLeft = GameManager::MaxHints;
    HintLabel().text = "stale";
    Ads().IsVideoRewardAvailable(RewardType::Hint);
    Ads().Rewarded()->userEarnedReward.Raise(Engine::Reward{"Reward", 1});
    EXPECT_EQ(Game().hintsLeft, GameManager::MaxHints);
    EXPECT_EQ(HintLabel().text, std::to_string(GameManager::MaxHints));
    EXPECT_FALSE(Active("/Canvas/Black"));
}

TEST_F(RewardedVideo, NoVideoOpensTheNoVideoPanel) {
    EnterLevel({Mode::Off, 1.0f, 1.0f});
    int lives = Game().livesLeft;
    Ads().IsVideoRewardAvailable(RewardType::Life);
    EXPECT_TRUE(Logged("Video reward is not available!"));
    EXPECT_TRUE(Active("/Canvas/NoVideo"));
    EXPECT_EQ(Ads().CurrentRewardType(), RewardType::Life);
    EXPECT_EQ(Game().livesLeft, lives);
    h->Find("/Canvas/NoVideo")->SetActive(false);
    Ads().ShowVideoReward();
    EXPECT_TRUE(Active("/Canvas/NoVideo"));
}

TEST_F(RewardedVideo, LoadFailureOpensTheNoVideoPanelAndIsNotRetried) {
    EnterLevel({Mode::Fail, 1.0f, 1.0f});
    EXPECT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: "));
    EXPECT_TRUE(Active("/Canvas/NoVideo"));
    h->StepSeconds(10);
    EXPECT_EQ(LinesStartingWith({"HandleRewardBasedVideoFailedToLoad"}).size(), 1u);
}

TEST_F(RewardedVideo, ExplanationOpensAfterTheEarnedEvent) {
    EnterLevel();
    Ads().IsVideoRewardAvailable(RewardType::Explain);
    EXPECT_FLOAT_EQ(ExplanationAlpha(), 0);
    Ads().Rewarded()->userEarnedReward.Raise(Engine::Reward{"Reward", 1});
    EXPECT_FLOAT_EQ(ExplanationAlpha(), 1);
}

// In the intro there is no menu: the reward still reaches the game state.
TEST_F(RewardedVideo, WithoutAMenuTheRewardStillCounts) {
    Launch({}, false);
    h->StepSeconds(5);
    Game().hintsLeft = 0;
    Ads().IsVideoRewardAvailable(RewardType::Hint);
    Ads().Rewarded()->userEarnedReward.Raise(Engine::Reward{"Reward", 1});
    EXPECT_EQ(Game().hintsLeft, 1);
    EXPECT_TRUE(h->Logs().ErrorLines().empty());
}

}  // namespace
}  // namespace Resources::Scripts::Managers::Ads
