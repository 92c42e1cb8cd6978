#include "game/managers/game_manager.h"

#include <algorithm>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/managers/int_array_preference.h"
#include "game/managers/menu_manager.h"

namespace Resources::Scripts::Managers {
namespace {

std::string StoreName(const Engine::Preferences& prefs) {
    return prefs.File().empty() ? std::string("the in-memory store") : prefs.File().string();
}

}  // namespace

GameManager* GameManager::Instance = nullptr;

void GameManager::Bind(Engine::ClassBinder<GameManager>& b) {
    b.Operation("UserGotLife", &GameManager::UserGotLife)
        .Operation("UserUsedHint", &GameManager::UserUsedHint)
        .Operation("UserGotHint", &GameManager::UserGotHint)
        .Operation("AddNewSkippedLevel", &GameManager::AddNewSkippedLevel)
        .Operation("RemoveSkippedLevel", &GameManager::RemoveSkippedLevel)
        .Operation("FirstRateDialogHasBeenShown", &GameManager::FirstRateDialogHasBeenShown)
        .Operation("SecondRateDialogHasBeenShown", &GameManager::SecondRateDialogHasBeenShown)
        .Operation("UserMadeWrongMove", &GameManager::UserMadeWrongMove)
        .Operation("UserUsedLife", &GameManager::UserUsedLife)
        .Operation("GetCurrentLevelPlaying", &GameManager::GetCurrentLevelPlaying);
}

void GameManager::OnCreate() {
    if (!ClaimPersistentInstance(Instance)) return;

    Engine::Preferences* prefs = Prefs();
    if (prefs == nullptr) return;
    hintsLeft = StoredStock(*prefs, HintsLeftKey, MaxHints);
    livesLeft = StoredStock(*prefs, LivesLeftKey, MaxLives);
    skippedLevels = prefs->HasKey(SkippedLevelsKey)
                        ? DecodeIntArray(prefs->GetString(SkippedLevelsKey), SkippedLevelsKey)
                        : std::vector<int>{};
    // Only the presence of a flag counts, whatever value it holds.
    firstRateDialogShown = prefs->HasKey(FirstRateDialogShownKey);
    secondRateDialogShown = prefs->HasKey(SecondRateDialogShownKey);
}

void GameManager::OnStart() {
    if (Instance != this) return;
    Engine::AnalyticsOf(Object()->Scene()->GetRuntime()).Start();
    if (Engine::Preferences* prefs = Prefs()) _lastLevelUnlocked = StoredLevel(*prefs);
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::SetLastLevelPlayed(int buildIndex) {
    _totalLevelAttempts = 0;
    // Progress moves when the next level's scene starts, never backwards.
    if (_lastLevelUnlocked < buildIndex) {
        _lastLevelUnlocked = buildIndex;
        if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(LastLevelUnlockedKey, buildIndex);
    }
}

int GameManager::GetCurrentLevelPlaying() { return Object()->Scene()->ActiveSceneBuildIndex(); }

void GameManager::UserGotLife() {
    if (livesLeft >= MaxLives) return;
    ++livesLeft;
    if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(LivesLeftKey, livesLeft);
}

void GameManager::UserUsedHint(int numberOfHints) {
    // No floor here: the menu only spends hints the player has.
    hintsLeft -= numberOfHints;
    if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(HintsLeftKey, hintsLeft);
}

void GameManager::UserGotHint() {
    // An equality, not a bound: a stock above the cap can only come from outside the game's rules.
    if (hintsLeft == MaxHints) return;
    ++hintsLeft;
    if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(HintsLeftKey, hintsLeft);
}

void GameManager::AddNewSkippedLevel(int levelNumber) {
    skippedLevels.push_back(levelNumber);
    StoreSkippedLevels();
}

void GameManager::RemoveSkippedLevel(int levelNumber) {
    auto found = std::find(skippedLevels.begin(), skippedLevels.end(), levelNumber);
    if (found != skippedLevels.end()) skippedLevels.erase(found);
    // Written even when nothing was removed: this also replaces a damaged stored list.
    StoreSkippedLevels();
}

void GameManager::FirstRateDialogHasBeenShown() {
    firstRateDialogShown = true;
    if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(FirstRateDialogShownKey, 1);
}

void GameManager::SecondRateDialogHasBeenShown() {
    secondRateDialogShown = true;
    if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(SecondRateDialogShownKey, 1);
}

void GameManager::UserMadeWrongMove() {
    ++_totalLevelAttempts;
    if (_totalLevelAttempts % WrongMovesPerLife == 0) UserUsedLife();
}

void GameManager::UserUsedLife() {
    // A life taken at 0 leaves 0, and the dialog opens once more.
    if (livesLeft > 0) --livesLeft;
    if (livesLeft == 0) {
        if (MenuManager* menu = Object()->Scene()->FindObjectOfType<MenuManager>()) menu->ShowNoMoreLivesPanel();
    }
    if (Engine::Preferences* prefs = Prefs()) prefs->SetInt(LivesLeftKey, livesLeft);
}

int GameManager::StoredStock(const Engine::Preferences& prefs, const char* key, int defaultValue) const {
    const int stored = prefs.GetInt(key, defaultValue);
    if (stored >= 0) return stored;
    // Older stores could take a stock below 0; the game shows and spends it as 0.
    Engine::Log::Error(std::string("GameManager: the preference \"") + key + "\" in " + StoreName(prefs) + " holds " +
                       std::to_string(stored) + "; using 0 (the next change stores the right value)");
    return 0;
}

int GameManager::StoredLevel(const Engine::Preferences& prefs) const {
    const int stored = prefs.GetInt(LastLevelUnlockedKey, 1);
    // Build index 0 is the intro; without a scene list only the lower bound is known.
    const int sceneCount = Object()->Scene()->SceneCount();
    int level = std::max(stored, 1);
    if (sceneCount > 1) level = std::min(level, sceneCount - 1);
    if (level == stored) return stored;
    // Resuming outside the levels would leave the intro with nothing to open. The stored
    // value stays, so that a store from a build with more levels keeps its progress there.
    const std::string levels = sceneCount > 1 ? "1 to " + std::to_string(sceneCount - 1) : "from 1";
    Engine::Log::Error(std::string("GameManager: the preference \"") + LastLevelUnlockedKey + "\" in " +
                       StoreName(prefs) + " holds " + std::to_string(stored) + ", outside the levels " + levels +
                       "; resuming at level " + std::to_string(level));
    return level;
}

Engine::Preferences* GameManager::Prefs() const { return Object()->Scene()->GetRuntime().GetPreferences(); }

void GameManager::StoreSkippedLevels() {
    // A refused write keeps the list in memory as it is now; the game goes on.
    if (Engine::Preferences* prefs = Prefs()) prefs->SetString(SkippedLevelsKey, EncodeIntArray(skippedLevels));
}

}  // namespace Resources::Scripts::Managers
