// GameManager: the player's progress and stock for the whole run of the app:
// the highest level entered, hints, lives, the levels skipped and not yet
// finished, the two rating-dialog flags, and the levels finished since launch.
// Every change of a persisted value is written to the preferences at once;
// nothing is written at launch and nothing at exit.
//
// Lives on an object of the intro scene and survives scene loads; the first
// instance is Instance, a later one destroys its own object. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"

namespace Engine {
class Preferences;
}

namespace Resources::Scripts::Managers {

class GameManager : public Engine::SceneComponent {
public:
    static GameManager* Instance;

    // Starting stock, and the caps the rewards respect.
    static constexpr int MaxHints = 10;
    static constexpr int MaxLives = 30;
    static constexpr int WrongMovesPerLife = 3;

    // Preference keys.
    static constexpr const char* LastLevelUnlockedKey = "LastLevelUnlocked";
    static constexpr const char* HintsLeftKey = "hintsLeft";
    static constexpr const char* LivesLeftKey = "livesLeft";
    static constexpr const char* SkippedLevelsKey = "skippedLevels";
    static constexpr const char* FirstRateDialogShownKey = "firstRateDialogShown";
    static constexpr const char* SecondRateDialogShownKey = "secondRateDialogShown";

    std::vector<int> skippedLevels;
    bool firstRateDialogShown = false;
    bool secondRateDialogShown = false;
    int levelsFinishedInThisSession = 0;  // never stored
    int livesLeft = MaxLives;
    int hintsLeft = MaxHints;

    static void Bind(Engine::ClassBinder<GameManager>& b);

    // Reads the stock, the skipped list and the rating flags.
    void OnCreate() override;
    // Starts the analytics SDK, then reads the last unlocked level.
    void OnStart() override;
    void OnDestroy() override;

    // The level to resume at and the highest open level.
    int LastLevelUnlocked() const { return _lastLevelUnlocked; }
    // A level scene with this build index has started: the wrong-move count
    // restarts, and a level beyond the front of the progress unlocks.
    void SetLastLevelPlayed(int buildIndex);
    // Non-const so that scene data can bind it.
    int GetCurrentLevelPlaying();

    void UserGotLife();
    void UserUsedHint(int numberOfHints);
    void UserGotHint();
    void AddNewSkippedLevel(int levelNumber);
    void RemoveSkippedLevel(int levelNumber);
    void FirstRateDialogHasBeenShown();
    void SecondRateDialogHasBeenShown();
    // The in-level menu's calls. Every third wrong move of a level visit costs
    // a life; the count restarts when a level scene starts.
    void UserMadeWrongMove();
    // Takes one life, never below 0; at 0 the scene's no-more-lives dialog
    // opens, again on every further life taken.
    void UserUsedLife();

    // Wrong moves since the current level scene started.
    int TotalLevelAttempts() const { return _totalLevelAttempts; }

private:
    Engine::Preferences* Prefs() const;
    // A stored stock, never below 0; a negative one is logged.
    int StoredStock(const Engine::Preferences& prefs, const char* key, int defaultValue) const;
    // The stored level to resume at, clamped into the scene list's levels; logged when it had to be.
    int StoredLevel(const Engine::Preferences& prefs) const;
    void StoreSkippedLevels();

    int _lastLevelUnlocked = 1;
    int _totalLevelAttempts = 0;
};

}  // namespace Resources::Scripts::Managers
