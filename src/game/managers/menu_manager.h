// MenuManager: the in-level menu of one level scene. It owns the overlay: the
// hint and life counters, the options and level-select panels, the panels that
// answer the player's moves (wrong answer, level finished, no more levels
// yet), the hint, skip, no-more-hints, no-more-lives, no-video and rating
// dialogs, and the level's explanation. Its public operations are targets of
// buttons and puzzle events wired in scene data; the ads manager reaches the
// scene's menu by type for the reward callbacks.
//
// To open a panel is to activate it and start its Scaler; calling the Scaler
// again on an open dialog plays its closing run, whose end event the scene
// wires to deactivate the dialog.
//
// The dim backdrop fades out with a closing dialog when it carries a Fader.
//
// In the intro scene the set-up does nothing. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Engine {
class Text;
class CanvasGroup;
}

namespace Resources::Scripts::Managers {

class MenuManager : public Engine::SceneComponent {
public:
    // The next-level step opens the rating dialog on leaving this level ...
    static constexpr int SecondRateDialogLevel = 50;
    // ... or on this many next-level steps since launch.
    static constexpr int FirstRateDialogFinishCount = 5;
    static constexpr int SkipCost = 2;

    Engine::ObjectRef blackBackgroundPanel;
    Engine::ObjectRef optionsPanel;  // carries the SettingsManager
    Engine::ObjectRef levelSelectPanel;
    Engine::ObjectRef wrongAnswerPanel;  // carries a Delayer
    Engine::ObjectRef levelFinishPanel;
    Engine::ObjectRef newLevelsComingSoonPanel;
    Engine::ObjectRef skipLevelPanel;
    Engine::ObjectRef hintPanel;
    Engine::ObjectRef noMoreHintsPanel;
    Engine::ObjectRef hintsLeftText;
    Engine::ObjectRef livesText;
    Engine::ObjectRef noMoreLivesPanel;
    Engine::ObjectRef noVideoAvailablePanel;
    Engine::ObjectRef rateUsPanel;

    static void Bind(Engine::ClassBinder<MenuManager>& b);

    // Fills the panels' texts and the counters; a level entered without lives
    // opens with the no-more-lives dialog.
    void OnStart() override;

    // ---- panels and answers
    void ShowOptionsPanel();
    void ShowLevelSelectPanel();
    void ShowWrongAnswerPanel();
    void UserMadeWrongMove();
    void UserMadeWrongMoveLifeCost();
    void ShowCorrectAnswerPanel();
    void ShowLevelFinishPanel();

    // ---- navigation
    void GoToNextLevel();
    void RestartLevel();
    void GoToLastLevelUnlocked();
    void ExitApp();

    // ---- stock and dialogs
    void UpdateHintsAndLives();
    void ShowNoMoreLivesPanel();
    void ShowHintPanel();
    void ShowSkipLevelPanel();
    void SkipLevel();
    void CloseNoMoreHintsPanel();
    void CloseNoMoreLivesPanel();
    void ShowNoVideoAvailablePanel();
    void CloseNoVideoAvailablePanel();
    void ShowLevelExplanation();
    void ShowRateUsPage();

    // The back key: closes the topmost open page or dialog as its own way out
    // does (the rating dialog by "later"); false when none is open. The level
    // finished and new-levels panels are the end of a level, not dialogs to
    // dismiss, and are left open. A panel already shrinking away is not open.
    bool CloseTopPanel();

    // ---- rewarded videos
    void WatchAdForHintReward();
    void WatchAdForLifeReward();
    void WatchAdForExplainReward();

    // For tests and tools: the level's id copied on start, and whether this
    // visit's hint is paid.
    const std::string& LevelNumber() const { return _levelNumber; }
    bool HintPaidThisVisit() const { return _userUsedHint; }
    Engine::SceneObject* LastActivePanel() const { return _lastActivePanel.Get(); }

private:
    void FillTexts();
    void ShowRateUsPanel();
    void ShowNoMoreHintsPanel();
    void SetNoMoreHintsText(const std::string& keyText);
    static void ShowCanvasGroup(Engine::CanvasGroup& group);

    void ShowBlackBackground();
    void HideBlackBackground();
    bool IsOpen(const Engine::ObjectRef& panel) const;
    Engine::CanvasGroup* ShownExplanation() const;
    void OpenPanel(const Engine::ObjectRef& panel);
    void CloseDialog(const Engine::ObjectRef& panel);
    void StartWrongAnswerPanel();
    int BuildIndex() const;
    bool IsLastLevel(int buildIndex) const;

    Engine::ObjectRef _lastActivePanel;
    std::string _levelNumber;
    bool _userUsedHint = false;
    // The explanation's next button leads on once however often the card is shown.
    bool _explanationLeadsOn = false;
};

}  // namespace Resources::Scripts::Managers
