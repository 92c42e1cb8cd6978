/*
 * Checks the player's saved state: stocks of hints and lives, skipped levels, rating flags and
 * unlocked progress, along with the start of analytics. Most tests put values in the harness's
 * preference store, launch a one-object scene and then compare the live fields with what the store
 * holds. The order matters, since values are read as the manager is created and started, so the
 * store must be filled before the launch. A relaunch keeps the store and shows what a later
 * session would read. The analytics tests instead look at the service held by the runtime.
 */
#include "game/managers/game_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::Harness;

// The smallest scene that holds a game manager. Nothing else in it can write a preference, so each
// stored key comes from the manager.
constexpr const char* GameScene = R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]}]})";

class GameManagerTest : public ::testing::Test {
protected:
    // A launch: the intro's game state is created and started.
    GameManager& Launch() {
        h.LoadText(GameScene, "Intro", 0);
        // Loading creates the manager, but part of its state is read only when it starts, which
        // takes this first frame.
        h.Step();
        EXPECT_NE(GameManager::Instance, nullptr);
        return *GameManager::Instance;
    }
    GameManager& Relaunch() {
        h.Relaunch();
        return Launch();
    }
    // Comparing the whole key list, not single keys, also catches a write to a key the test did
    // not think of.
    std::vector<std::string> StoredKeys() {
        std::vector<std::string> keys;
        for (const auto& entry : h.Prefs().All()) keys.push_back(entry.key);
        return keys;
    }

    Harness h;
};

TEST_F(GameManagerTest, FreshInstallHasTheDefaultsAndWritesNothing) {
    GameManager& g = Launch();
    EXPECT_EQ(g.hintsLeft, 10);
    EXPECT_EQ(g.livesLeft, 30);
    EXPECT_EQ(g.LastLevelUnlocked(), 1);
    EXPECT_TRUE(g.skippedLevels.empty());
    EXPECT_FALSE(g.firstRateDialogShown);
    EXPECT_FALSE(g.secondRateDialogShown);
    EXPECT_EQ(g.levelsFinishedInThisSession, 0);
    // Level 1 is already the default progress, so reporting it moves nothing forward and must not
    // create a key. The ten frames after it give a delayed write time to show.
    g.SetLastLevelPlayed(1);
    h.Step(10);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{}) << "neither the launch nor level 1 writes a key";
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

TEST_F(GameManagerTest, StockChangesAreStoredAndRespectTheCaps) {
    struct Case {
        const char* name;
        const char* key;
        int stored;  // -1: absent
        void (*change)(GameManager&);
        int expected;
        bool written;
    };
    // A gain is refused only when the stock stands exactly at the cap: hints at 10 stay, 9 becomes
    // 10, and 11 becomes 12. A refused gain writes nothing either.
    const Case cases[] = {
        {"life at the cap", "livesLeft", -1, [](GameManager& g) { g.UserGotLife(); }, 30, false},
        {"life below the cap", "livesLeft", 29, [](GameManager& g) { g.UserGotLife(); }, 30, true},
        {"hint at the cap", "hintsLeft", -1, [](GameManager& g) { g.UserGotHint(); }, 10, false},
        {"hint below the cap", "hintsLeft", 9, [](GameManager& g) { g.UserGotHint(); }, 10, true},
        {"skip spends the last two hints", "hintsLeft", 2, [](GameManager& g) { g.UserUsedHint(2); }, 0, true},
        {"a stock above the cap still grows", "hintsLeft", 11, [](GameManager& g) { g.UserGotHint(); }, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a relaunch, so it is emptied for each row; otherwise the value saved
        // by the row before would be the starting stock.
        h.Prefs().DeleteAll();
        if (c.stored >= 0) h.Prefs().SetInt(c.key, c.stored);
        GameManager& g = Relaunch();
        c.change(g);
        const int value = std::string(c.key) == "livesLeft" ? g.livesLeft : g.hintsLeft;
        EXPECT_EQ(value, c.expected);
        // Rows that start from a stored value have the key beforehand, so for them it is the value
        // check below that proves the write.
        EXPECT_EQ(h.Prefs().HasKey(c.key), c.written);
        if (c.written) {
            EXPECT_EQ(h.Prefs().GetInt(c.key), c.expected);
        }
    }
}

TEST_F(GameManagerTest, SkippedListIsStoredWholeAfterEveryChange) {
    GameManager& g = Launch();
    g.RemoveSkippedLevel(7);
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), "AQ==") << "a removal that finds nothing still writes";
    g.AddNewSkippedLevel(5);
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), "AQUAAAA=");
    g.RemoveSkippedLevel(5);
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), "AQ==");
    g.AddNewSkippedLevel(5);
    g.AddNewSkippedLevel(5);
    // A removal takes out one matching entry, so of the two fives added one is left, and the
    // stored text is again that of a list with a single 5.
    g.RemoveSkippedLevel(5);
    EXPECT_EQ(g.skippedLevels, std::vector<int>{5}) << "a duplicate survives one removal";
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), "AQUAAAA=");
}

TEST_F(GameManagerTest, SkippedListSurvivesARelaunchInOrder) {
    GameManager& first = Launch();
    // The values are picked for the encoding: 300 does not fit in one byte, -1 tests the sign, and
    // the second 9 shows that neither order nor duplicates are lost.
    for (int level : {300, 9, -1, 9}) first.AddNewSkippedLevel(level);
    // 01 | 2C 01 00 00 | 09 00 00 00 | FF FF FF FF | 09 00 00 00, least significant byte first.
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), "ASwBAAAJAAAA/////wkAAAA=");
    GameManager& second = Relaunch();
    EXPECT_EQ(second.skippedLevels, (std::vector<int>{300, 9, -1, 9}));
}

struct DamagedList {
    const char* name;
    const char* stored;
    const char* error;  // nullptr: no message
};

// Takes the harness and launch helpers from the plain fixture and adds a parameter, so each
// damaged value gets a test and a store of its own.
class DamagedSkippedListTest : public GameManagerTest, public ::testing::WithParamInterface<DamagedList> {};

TEST_P(DamagedSkippedListTest, ReadsAsAnEmptyListAndLeavesTheStoreAlone) {
    const DamagedList& c = GetParam();
    // The damaged text has to be in place before the launch, because the list is read then.
    h.Prefs().SetString("skippedLevels", c.stored);
    GameManager& g = Launch();
    EXPECT_TRUE(g.skippedLevels.empty());
    if (c.error) {
        // The full list of errors is compared, so the message must appear once and with no other
        // beside it.
        EXPECT_EQ(h.Logs().ErrorLines(), std::vector<std::string>{c.error});
    } else {
        // The streamed front() runs only if the check fails, and then there is at least one line,
        // so it never touches an empty list.
        EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
    }
    EXPECT_EQ(h.Prefs().GetString("skippedLevels"), c.stored) << "the damage stays until the next change";
    // The list has to be usable after a failed read: a level added now is its only entry.
    g.AddNewSkippedLevel(3);
    EXPECT_EQ(g.skippedLevels, std::vector<int>{3});
}

// The last row is no damage but the text an emptied list is stored as, so it must load without a
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSkippedListTest,
    ::testing::Values(DamagedList{"ThreeBytes", "AQID", "Corrupt preference file for skippedLevels"},
                      DamagedList{"NoBytes", "", "Corrupt preference file for skippedLevels"},
                      DamagedList{"WrongTypeCode", "AAUAAAA=", "skippedLevels is not a Int32 array"},
                      DamagedList{"NotBase64", "AQ=*", "skippedLevels is not valid Base64; reading it as an empty list"},
                      DamagedList{"TypeCodeOnly", "AQ==", nullptr}),
    Engine::CaseName());

TEST_F(GameManagerTest, RatingFlagsCountByPresenceOfTheirKey) {
    h.Prefs().SetInt("firstRateDialogShown", 0);
    GameManager& g = Launch();
    EXPECT_TRUE(g.firstRateDialogShown) << "a stored 0 still means shown";
    EXPECT_FALSE(g.secondRateDialogShown);
    g.SecondRateDialogHasBeenShown();
    EXPECT_EQ(h.Prefs().GetInt("secondRateDialogShown"), 1);
    EXPECT_TRUE(Relaunch().secondRateDialogShown);
}

TEST_F(GameManagerTest, ProgressOnlyMovesForward) {
    h.Prefs().SetInt("LastLevelUnlocked", 12);
    GameManager& g = Launch();
    EXPECT_EQ(g.LastLevelUnlocked(), 12);
    // Replaying level 7 with 12 unlocked must neither lower the progress nor count as an attempt;
    // only a higher level, such as 13 below, is written.
    g.SetLastLevelPlayed(7);
    EXPECT_EQ(g.LastLevelUnlocked(), 12);
    EXPECT_EQ(StoredKeys(), std::vector<std::string>{"LastLevelUnlocked"});
    EXPECT_EQ(g.TotalLevelAttempts(), 0);
    g.SetLastLevelPlayed(13);
    EXPECT_EQ(h.Prefs().GetInt("LastLevelUnlocked"), 13);
    EXPECT_EQ(Relaunch().LastLevelUnlocked(), 13);
}

TEST_F(GameManagerTest, LastLevelUnlockedIsReadOnStartNotOnCreation) {
    h.Prefs().SetInt("LastLevelUnlocked", 4);
    h.Prefs().SetInt("hintsLeft", 3);
    h.LoadText(GameScene, "Intro", 0);
    ASSERT_NE(GameManager::Instance, nullptr);
    // Before the first frame the stored hints are already in, while progress still shows its
    // default of 1. Code that runs between creation and start must not rely on the unlocked level.
    EXPECT_EQ(GameManager::Instance->hintsLeft, 3);
    EXPECT_EQ(GameManager::Instance->LastLevelUnlocked(), 1);
    h.Step();
    EXPECT_EQ(GameManager::Instance->LastLevelUnlocked(), 4);
}

TEST_F(GameManagerTest, FirstInstanceSurvivesLoadsAndALaterOneRemovesItself) {
    GameManager& g = Launch();
    // Set directly, so the store knows nothing of the 4. If the duplicate from the next scene read
    // its values over the live ones, the default 10 would appear.
    g.hintsLeft = 4;
    h.LoadText(R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]}, {"name": "Level"}]})",
               "Level", 1);
    h.Step();
    EXPECT_EQ(GameManager::Instance, &g);
    EXPECT_EQ(h.Scenes().FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::Instance->hintsLeft, 4) << "the duplicate did not read the store over the live state";
    // The current level follows the scene just loaded, index 1, although the manager itself was
    // created in scene 0.
    EXPECT_EQ(g.GetCurrentLevelPlaying(), 1);
}

TEST_F(GameManagerTest, SceneDataCanWireTheCurrentLevelQuery) {
    h.LoadText(R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]},
      {"name": "Ask", "components": [{"type": "Button",
        "onClick": [{"target": "/Game", "component": "GameManager", "op": "GetCurrentLevelPlaying"}]}]}]})",
               "Level", 3);
    h.Step();
    // The button is never pressed; the test covers only that the operation named in the scene data
    // resolves without an error.
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

// Stands in for the analytics SDK and records the start-up steps.
class RecordingAnalytics : public Engine::Analytics {
public:
    void CheckDependenciesAsync(std::function<void()> done) override {
        steps.push_back("check");
        // The callback is kept, not run, so a test decides when the dependency check completes.
        pending = std::move(done);
    }
    void SetCollectionEnabled(bool enabled) override { steps.push_back(enabled ? "collect on" : "collect off"); }

    std::vector<std::string> steps;
    std::function<void()> pending;
};

TEST_F(GameManagerTest, AnalyticsCollectionStartsWhenTheCheckCompletes) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    // The recorder must be in place before the launch, since the manager asks the runtime for its
    // analytics as it comes up.
    h.GetRuntime().SetService<Engine::Analytics>(analytics);
    Launch();
    EXPECT_EQ(analytics->steps, std::vector<std::string>{"check"}) << "the launch does not wait for the check";
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(analytics->pending);
    analytics->pending();
    EXPECT_EQ(analytics->steps, (std::vector<std::string>{"check", "collect on"}));
}

TEST_F(GameManagerTest, LocalAnalyticsSwitchesCollectionOnFromItsWorker) {
    Launch();
    auto* local = dynamic_cast<Engine::LocalAnalytics*>(h.GetRuntime().Service<Engine::Analytics>());
    ASSERT_NE(local, nullptr) << "a runtime without an SDK gets the local stand-in";
    // The check finishes on another thread, so the test waits for it before reading the flag;
    // without the wait the result would depend on timing.
    local->WaitForCheck();
    EXPECT_TRUE(local->CollectionEnabled());
}

}  // namespace
}  // namespace Resources::Scripts::Managers
