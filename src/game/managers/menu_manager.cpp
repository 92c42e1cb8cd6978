/*
 * Runs a level's overlay: it fills labels from the localization data, opens and closes panels, and
 * moves between level scenes by build index. Stock, progress and rating flags live in GameManager,
 * so the methods here change them first and then refresh the counters or load a scene. Panels open
 * through OpenPanel and close through CloseDialog, both of which start the same Scaler, so the
 * panel's present state decides what the call does. _lastActivePanel links the no-lives and
 * no-hints dialogs to the no-video dialog that can cover them. A scene load comes last in a
 * method, because it can destroy this menu.
 */
#include "game/managers/menu_manager.h"

#include <initializer_list>

#include "engine/core/culture.h"
#include "engine/core/link_opener.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/animation/delayer.h"
#include "game/animation/fader.h"
#include "game/animation/scaler.h"
#include "game/localization/localization_manager.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/audio_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"
#include "game/managers/settings_manager.h"

namespace Resources::Scripts::Managers {

namespace {

using Ads::AdsManager;
using Engine::ObjectRef;
using Engine::SceneObject;

constexpr const char* IntroSceneName = "Intro";
constexpr const char* LevelManagerPath = "/Canvas/LevelElementsPanel";
constexpr const char* ExplanationName = "Explanation";
constexpr const char* ExplanationNextButtonName = "NextLevelButton";
// Both keys are looked up by substring. Neither contains the other, so the order of entries in the
// file cannot swap the two messages.
constexpr const char* NoMoreHintsText = "key_no_more_hints_text";
constexpr const char* NoMoreHintsSkipText = "key_no_more_hints_level_skip_text";

// The text label reached from `root` by child positions.
Engine::Text* LabelAt(SceneObject* root, std::initializer_list<std::size_t> childPath) {
    SceneObject* object = root;
    // Each index steps one level down: {0, 1, 0} is child 0, then its child 1, then that one's
    // child 0. An empty path stays on root itself, which UpdateHintsAndLives relies on. A null
    // root gives nullptr.
    for (std::size_t index : childPath) {
        if (object == nullptr) break;
        object = object->GetChild(index);
    }
    return object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
}

// The first user-interface text in file order whose key contains (or, when
// exact, equals) `keyText`; nullptr when the file has none.
const std::string* UiText(const std::string& keyText, bool exact) {
    if (LocalizationManager::Instance == nullptr) return nullptr;
    for (const auto& item : LocalizationManager::Instance->loadedUiData.items) {
        // With a substring match the first hit wins, so an earlier, longer key that contains
        // keyText would be taken instead. Pass exact where keys may overlap.
        const bool match = exact ? item.key == keyText : item.key.find(keyText) != std::string::npos;
        // The pointer leads into the loaded data, so use it at once and do not keep it across a
        // reload of the texts.
        if (match) return &item.value;
    }
    return nullptr;
}

// An empty or dead reference is skipped, so callers need no check for panels that a scene leaves
// unset.
void SetActive(const ObjectRef& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

void PlayLoseSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayLoseSound();
}

}  // namespace

// The strings are the names that scene data refers to; renaming one here cuts the fields or
// buttons wired to it. CloseTopPanel is left out because QuitDialog calls it from code.
void MenuManager::Bind(Engine::ClassBinder<MenuManager>& b) {
    b.Field("blackBackgroundPanel", &MenuManager::blackBackgroundPanel)
        .Field("optionsPanel", &MenuManager::optionsPanel)
        .Field("levelSelectPanel", &MenuManager::levelSelectPanel)
        .Field("wrongAnswerPanel", &MenuManager::wrongAnswerPanel)
        .Field("levelFinishPanel", &MenuManager::levelFinishPanel)
        .Field("newLevelsComingSoonPanel", &MenuManager::newLevelsComingSoonPanel)
        .Field("skipLevelPanel", &MenuManager::skipLevelPanel)
        .Field("hintPanel", &MenuManager::hintPanel)
        .Field("noMoreHintsPanel", &MenuManager::noMoreHintsPanel)
        .Field("hintsLeftText", &MenuManager::hintsLeftText)
        .Field("livesText", &MenuManager::livesText)
        .Field("noMoreLivesPanel", &MenuManager::noMoreLivesPanel)
        .Field("noVideoAvailablePanel", &MenuManager::noVideoAvailablePanel)
        .Field("rateUsPanel", &MenuManager::rateUsPanel);
    b.Operation("ShowOptionsPanel", &MenuManager::ShowOptionsPanel)
        .Operation("ShowLevelSelectPanel", &MenuManager::ShowLevelSelectPanel)
        .Operation("ShowWrongAnswerPanel", &MenuManager::ShowWrongAnswerPanel)
        .Operation("UserMadeWrongMove", &MenuManager::UserMadeWrongMove)
        .Operation("UserMadeWrongMoveLifeCost", &MenuManager::UserMadeWrongMoveLifeCost)
        .Operation("ShowCorrectAnswerPanel", &MenuManager::ShowCorrectAnswerPanel)
        .Operation("ShowLevelFinishPanel", &MenuManager::ShowLevelFinishPanel)
        .Operation("GoToNextLevel", &MenuManager::GoToNextLevel)
        .Operation("RestartLevel", &MenuManager::RestartLevel)
        .Operation("GoToLastLevelUnlocked", &MenuManager::GoToLastLevelUnlocked)
        .Operation("ExitApp", &MenuManager::ExitApp)
        .Operation("UpdateHintsAndLives", &MenuManager::UpdateHintsAndLives)
        .Operation("ShowNoMoreLivesPanel", &MenuManager::ShowNoMoreLivesPanel)
        .Operation("ShowHintPanel", &MenuManager::ShowHintPanel)
        .Operation("ShowSkipLevelPanel", &MenuManager::ShowSkipLevelPanel)
        .Operation("SkipLevel", &MenuManager::SkipLevel)
        .Operation("CloseNoMoreHintsPanel", &MenuManager::CloseNoMoreHintsPanel)
        .Operation("CloseNoMoreLivesPanel", &MenuManager::CloseNoMoreLivesPanel)
        .Operation("ShowNoVideoAvailablePanel", &MenuManager::ShowNoVideoAvailablePanel)
        .Operation("CloseNoVideoAvailablePanel", &MenuManager::CloseNoVideoAvailablePanel)
        .Operation("ShowLevelExplanation", &MenuManager::ShowLevelExplanation)
        .Operation("ShowRateUsPage", &MenuManager::ShowRateUsPage)
        .Operation("WatchAdForHintReward", &MenuManager::WatchAdForHintReward)
        .Operation("WatchAdForLifeReward", &MenuManager::WatchAdForLifeReward)
        .Operation("WatchAdForExplainReward", &MenuManager::WatchAdForExplainReward);
}

// ---- set-up

void MenuManager::OnStart() {
    // Leaving before the lookup keeps the intro, which has no level, from logging a missing
    // LevelManager.
    if (Object()->Scene()->ActiveSceneName() == IntroSceneName) return;

    SceneObject* levelObject = Object()->Scene()->FindByPath(LevelManagerPath);
    LevelManager* level = levelObject != nullptr ? levelObject->GetComponent<LevelManager>() : nullptr;
    if (level != nullptr) {
        // Copied rather than referenced, so the id stays readable through LevelNumber() whatever
        // becomes of the level object. It stays empty when no LevelManager is found.
        _levelNumber = level->levelNumber;
    } else {
        Engine::Log::Error("MenuManager " + Object()->Path() + ": no LevelManager at " + LevelManagerPath +
                           "; the hint keeps the scene's text");
    }

    // A level without a question entry keeps the scene's hint text.
    const auto* entry = LocalizationManager::Instance != nullptr && level != nullptr
                            ? LocalizationManager::Instance->FindQuestion(_levelNumber)
                            : nullptr;
    if (entry != nullptr) {
        // The hint text sits on child 0 of the hint panel's child 0. FillTexts writes only to
        // children 1 and 2 of that panel, so the two never overwrite each other.
        if (Engine::Text* label = LabelAt(hintPanel.Get(), {0, 0})) label->SetText(entry->hint_1);
    }
    UpdateHintsAndLives();
    FillTexts();
    if (GameManager::Instance != nullptr && GameManager::Instance->livesLeft == 0) ShowNoMoreLivesPanel();
}

void MenuManager::FillTexts() {
    // panel points at a member and path refers to an array that lives only as long as rows, so a
    // Row must not be copied out of this function.
    struct Row {
        const ObjectRef* panel;
        std::initializer_list<std::size_t> path;
        const char* key;
        bool exact;
    };
    // Each row ties one label to one key. The first, for example, writes the level-select caption
    // to child 0 of child 1 of levelSelectPanel. The paths depend on child order, so reordering a
    // panel's children in the scene means changing its row here.
    const Row rows[] = {
        {&levelSelectPanel, {1, 0}, "key_level_select_caption", false},
        {&hintPanel, {1, 0}, "key_level_hint_caption", false},
        {&hintPanel, {2, 0}, "key_ok_button", false},
        {&levelFinishPanel, {0, 1, 0}, "key_next_button", false},
        {&newLevelsComingSoonPanel, {0, 1, 0}, "key_level_select_caption", false},
        {&skipLevelPanel, {1, 0}, "key_level_skip_caption", false},
        {&skipLevelPanel, {2, 0}, "key_ok_button", false},
        {&skipLevelPanel, {3, 0}, "key_cancel_button", false},
        {&rateUsPanel, {0, 1}, "key_rate_us_dialog_text", true},
        {&rateUsPanel, {1, 0}, "key_rate_us_confirm_button", true},
        {&rateUsPanel, {2, 0}, "key_rate_us_decline_button", true},
    };
    // A missing key or label is a data fault: that label keeps its text, the rest go on.
    for (const Row& row : rows) {
        Engine::Text* label = LabelAt(row.panel->Get(), row.path);
        const std::string* text = UiText(row.key, row.exact);
        // The label is checked first, so a row that lacks both label and text logs only the
        // missing label.
        if (label == nullptr) {
            Engine::Log::Error("MenuManager " + Object()->Path() + ": no text label for \"" + row.key + "\"");
        } else if (text == nullptr) {
            Engine::Log::Error("MenuManager " + Object()->Path() + ": the user-interface file has no \"" + row.key + "\"");
        } else {
            label->SetText(*text);
        }
    }
}

// ---- panels and answers

void MenuManager::ShowOptionsPanel() {
    // The options and level-select pages take each other's place. The old one is switched off at
    // once, without its closing run, so that only the new one is seen moving.
    SetActive(levelSelectPanel, false);
    OpenPanel(optionsPanel);
}

void MenuManager::ShowLevelSelectPanel() {
    SetActive(optionsPanel, false);
    OpenPanel(levelSelectPanel);
}

void MenuManager::ShowWrongAnswerPanel() {
    // The move is counted before the counters are refreshed at the end, so a life that it costs
    // shows at once.
    if (GameManager::Instance != nullptr) GameManager::Instance->UserMadeWrongMove();
    StartWrongAnswerPanel();
    PlayLoseSound();
    UpdateHintsAndLives();
}

// Does the same counting, sound and refresh as ShowWrongAnswerPanel but leaves the panel closed,
// for moves that should not interrupt the player.
void MenuManager::UserMadeWrongMove() {
    if (GameManager::Instance != nullptr) GameManager::Instance->UserMadeWrongMove();
    PlayLoseSound();
    UpdateHintsAndLives();
}

void MenuManager::UserMadeWrongMoveLifeCost() {
    // A life at once; the three-strikes count is left as it is.
    if (GameManager::Instance != nullptr) GameManager::Instance->UserUsedLife();
    SetActive(wrongAnswerPanel, true);
    PlayLoseSound();
    if (SceneObject* panel = wrongAnswerPanel.Get()) {
        // The panel is activated before its delay starts. A panel without a Delayer simply stays
        // open until something else closes it.
        if (auto* delayer = panel->GetComponent<::Animation::Delayer>()) delayer->StartDelayEvent();
    }
    UpdateHintsAndLives();
}

void MenuManager::ShowCorrectAnswerPanel() { ShowLevelFinishPanel(); }

void MenuManager::ShowLevelFinishPanel() {
    ShowBlackBackground();
    const int buildIndex = BuildIndex();
    // A finished level stops counting as skipped; the list is stored either way.
    if (GameManager::Instance != nullptr) GameManager::Instance->RemoveSkippedLevel(buildIndex);
    // On the last level there is no next scene to offer, so the new-levels panel stands in for the
    // normal finish panel.
    OpenPanel(IsLastLevel(buildIndex) ? newLevelsComingSoonPanel : levelFinishPanel);
}

// ---- navigation

void MenuManager::GoToNextLevel() {
    // Every call counts for the interstitial cadence and the finish count,
    // also the second call that the rating dialog's confirm button makes.
    if (AdsManager::Instance != nullptr) AdsManager::Instance->ShowInterstitailOnLevelFinished();
    GameManager* game = GameManager::Instance;
    if (game == nullptr) {
        Engine::Log::Error("MenuManager: no GameManager; cannot go to the next level");
        return;
    }
    // Counted before the rules below look at it, so the fifth step since launch compares as 5 and
    // not 4.
    ++game->levelsFinishedInThisSession;
    const int buildIndex = BuildIndex();

    // Each rating dialog opens once per installation, in place of the load;
    // the level-50 rule is asked first.
    if (buildIndex == SecondRateDialogLevel && !game->secondRateDialogShown) {
        ShowRateUsPanel();
        // The stored flag is what lets the dialog's own way out work: it calls GoToNextLevel
        // again, this rule no longer holds, and the call goes on to the load.
        game->SecondRateDialogHasBeenShown();
        return;
    }
    // The test is for equality, so the rule can hold on one step per launch. On step 5 the dialog
    // opens; leaving it makes step 6, which passes on. If the level-50 dialog took step 5, this
    // one waits for a later launch.
    if (game->levelsFinishedInThisSession == FirstRateDialogFinishCount && !game->firstRateDialogShown) {
        ShowRateUsPanel();
        game->FirstRateDialogHasBeenShown();
        return;
    }
    // Asked after the rating rules, so leaving the last level can still bring up a rating dialog.
    // Without this check the load below would ask for an index past the end of the scene list.
    if (IsLastLevel(buildIndex)) {
        ShowLevelFinishPanel();
        return;
    }
    // The new level unlocks when its scene starts, not here.
    Object()->Scene()->LoadScene(buildIndex + 1);
}

void MenuManager::RestartLevel() {
    // The panel goes first: outside a frame the load replaces the scene, and this menu, at once.
    SetActive(levelFinishPanel, false);
    Object()->Scene()->LoadScene(BuildIndex());
}

void MenuManager::GoToLastLevelUnlocked() {
    if (GameManager::Instance == nullptr) return;
    // The last unlocked level is used directly as a build index, the same numbering that SkipLevel
    // compares it with.
    Object()->Scene()->LoadScene(GameManager::Instance->LastLevelUnlocked());
}

void MenuManager::ExitApp() { Object()->Scene()->GetRuntime().Quit(); }

// ---- stock and dialogs

void MenuManager::UpdateHintsAndLives() {
    const GameManager* game = GameManager::Instance;
    if (game == nullptr) return;
    // The empty path means that the Text must sit on the referenced object itself, not on a child.
    // A counter without one is skipped.
    if (Engine::Text* label = LabelAt(hintsLeftText.Get(), {})) label->SetText(Engine::Culture::FormatInt(game->hintsLeft));
    if (Engine::Text* label = LabelAt(livesText.Get(), {})) label->SetText(Engine::Culture::FormatInt(game->livesLeft));
}

void MenuManager::ShowNoMoreLivesPanel() {
    // Checks the lives itself, so an event may call this after any move; the dialog opens only at
    // exactly 0 lives.
    if (GameManager::Instance == nullptr || GameManager::Instance->livesLeft != 0) return;
    ShowBlackBackground();
    OpenPanel(noMoreLivesPanel);
    // Remembered so that ShowNoVideoAvailablePanel can hide this dialog and
    // CloseNoVideoAvailablePanel can bring it back.
    _lastActivePanel = noMoreLivesPanel;
}

void MenuManager::ShowHintPanel() {
    GameManager* game = GameManager::Instance;
    if (game == nullptr) return;
    // Paid once per visit: reopening the hint later in the visit is free, even at 0.
    if (game->hintsLeft == 0 && !_userUsedHint) {
        ShowNoMoreHintsPanel();
        // The skip dialog's refusal shares this panel, so the message is written on every opening;
        // otherwise the text of the last use would remain.
        SetNoMoreHintsText(NoMoreHintsText);
        return;
    }
    SetActive(levelSelectPanel, false);
    SetActive(optionsPanel, false);
    OpenPanel(hintPanel);
    // The flag belongs to this menu object, so a restart or any other scene load begins a new
    // visit, and its first hint is paid for again.
    if (!_userUsedHint) {
        game->UserUsedHint(1);
        UpdateHintsAndLives();
        _userUsedHint = true;
    }
}

void MenuManager::ShowSkipLevelPanel() {
    if (GameManager::Instance == nullptr) return;
    // Only checks the stock and opens the question; SkipLevel does the spending once the player
    // confirms. With SkipCost 2, a player holding 1 hint gets the no-more-hints dialog instead.
    if (GameManager::Instance->hintsLeft >= SkipCost) {
        OpenPanel(skipLevelPanel);
        return;
    }
    ShowNoMoreHintsPanel();
    SetNoMoreHintsText(NoMoreHintsSkipText);
}

void MenuManager::SkipLevel() {
    GameManager* game = GameManager::Instance;
    if (game == nullptr) return;
    const int buildIndex = BuildIndex();
    // Nothing lies beyond the last level: nothing is spent or stored.
    if (IsLastLevel(buildIndex)) {
        // The new-levels panel opens before the skip dialog starts to close, so the player passes
        // from one straight to the other.
        OpenPanel(newLevelsComingSoonPanel);
        CloseDialog(skipLevelPanel);
        return;
    }
    // A skip is not a finish: no interstitial, no finish count, no rating dialog.
    game->UserUsedHint(SkipCost);
    // Only a level at the front of the progress counts as skipped; one behind
    // it was passed before.
    if (game->LastLevelUnlocked() == buildIndex) game->AddNewSkippedLevel(buildIndex);
    // Last step on purpose: the hints are spent and the skip is stored before the load can replace
    // the scene and this menu.
    Object()->Scene()->LoadScene(buildIndex + 1);
}

void MenuManager::ShowNoMoreHintsPanel() {
    ShowBlackBackground();
    OpenPanel(noMoreHintsPanel);
    // Kept for the no-video dialog, as in ShowNoMoreLivesPanel. The latest of the two dialogs to
    // open is the one that returns.
    _lastActivePanel = noMoreHintsPanel;
}

void MenuManager::SetNoMoreHintsText(const std::string& keyText) {
    Engine::Text* label = LabelAt(noMoreHintsPanel.Get(), {0, 1});
    const std::string* text = UiText(keyText, false);
    // If the label or the text is missing, the panel keeps its present message and nothing is
    // logged.
    if (label != nullptr && text != nullptr) label->SetText(*text);
}

void MenuManager::CloseNoMoreHintsPanel() {
    // Both calls only start their runs, so the backdrop fades while the dialog shrinks.
    // CloseDialog does nothing if the dialog is already gone, which makes a late second call
    // harmless.
    HideBlackBackground();
    CloseDialog(noMoreHintsPanel);
}

void MenuManager::CloseNoMoreLivesPanel() {
    HideBlackBackground();
    CloseDialog(noMoreLivesPanel);
}

void MenuManager::ShowBlackBackground() {
    SceneObject* backdrop = blackBackgroundPanel.Get();
    if (backdrop == nullptr) return;
    // A backdrop still fading out from the last dialog stays for this one.
    if (auto* fader = backdrop->GetComponent<Resources::Scripts::Animation::Fader>()) fader->StopFade();
    backdrop->SetActive(true);
}

void MenuManager::HideBlackBackground() {
    SceneObject* backdrop = blackBackgroundPanel.Get();
    if (backdrop == nullptr) return;
    // With a Fader it goes out with the closing dialog; without one, at once.
    auto* fader = backdrop->GetComponent<Resources::Scripts::Animation::Fader>();
    // A backdrop that is already off takes the else branch, where switching it off again changes
    // nothing.
    if (fader != nullptr && backdrop->ActiveInHierarchy()) fader->FadeOut();
    else backdrop->SetActive(false);
}

void MenuManager::ShowNoVideoAvailablePanel() {
    // The dialog that asked for the video hides behind the no-video dialog.
    SetActive(_lastActivePanel, false);
    // _lastActivePanel is left set, because CloseNoVideoAvailablePanel needs it. If no dialog was
    // remembered, only the no-video dialog changes.
    SetActive(noVideoAvailablePanel, true);
}

void MenuManager::CloseNoVideoAvailablePanel() {
    SetActive(noVideoAvailablePanel, false);
    // Back at full size at once, without the opening run.
    if (SceneObject* panel = _lastActivePanel.Get()) {
        panel->SetActive(true);
        // The dialog may have been hidden in the middle of a scaling run, so its scale is set
        // outright and not left at whatever the run had reached.
        panel->SetLocalScale({1, 1, 1});
    }
}

void MenuManager::ShowLevelExplanation() {
    SceneObject* explanation = Object()->Scene()->FindByName(ExplanationName);
    if (explanation == nullptr) {
        Engine::Log::Error("MenuManager: the scene has no object \"" + std::string(ExplanationName) +
                           "\" to show the level's explanation");
        return;
    }
    SceneObject* nextObject = explanation->FindChild(ExplanationNextButtonName);
    if (auto* next = nextObject != nullptr ? nextObject->GetComponent<Engine::Button>() : nullptr) {
        // The card can be shown again (back to the finish panel, another video):
        // one tap on its button is still one finished level.
        if (!_explanationLeadsOn) next->onClick.AddListener(Listener(&MenuManager::GoToNextLevel));
        _explanationLeadsOn = true;
    } else {
        Engine::Log::Error("MenuManager: \"" + explanation->Path() + "\" needs a child \"" +
                           ExplanationNextButtonName + "\" with a button");
    }
    // The explanation lies under the menu, so the finish panel and the backdrop must go at once
    // for it to be seen and tapped. CloseTopPanel puts both back.
    SetActive(levelFinishPanel, false);
    SetActive(blackBackgroundPanel, false);
    if (auto* group = explanation->GetComponent<Engine::CanvasGroup>()) ShowCanvasGroup(*group);
    // The menu's own buttons at child 0's positions 2 and 3 stay off for the rest of the visit.
    if (SceneObject* bar = Object()->GetChild(0)) {
        for (std::size_t index : {std::size_t{2}, std::size_t{3}}) {
            SceneObject* buttonObject = bar->GetChild(index);
            if (auto* button = buttonObject != nullptr ? buttonObject->GetComponent<Engine::Button>() : nullptr) {
                // Switched off through the button's own state, so the buttons remain in view.
                // CloseTopPanel does not turn them on again when it closes the explanation.
                button->SetInteractable(false);
            }
        }
    }
}

void MenuManager::ShowRateUsPage() {
    SceneObject* options = optionsPanel.Get();
    const SettingsManager* settings = options != nullptr ? options->GetComponent<SettingsManager>() : nullptr;
    if (settings != nullptr) {
        Engine::LinkOpener::Open(settings->rateAppLink);
    } else {
        Engine::Log::Error("MenuManager: optionsPanel carries no SettingsManager with the rating link");
    }
    // Runs even when the link is missing, so a setup error cannot hold the player in the dialog.
    // The rating flag is already stored, so this call does not open the same dialog again.
    GoToNextLevel();
}

void MenuManager::ShowRateUsPanel() {
    SetActive(rateUsPanel, true);
    // The finish panel is hidden outright because the rating dialog takes its place; the backdrop
    // stays as it is.
    SetActive(levelFinishPanel, false);
    if (SceneObject* panel = rateUsPanel.Get()) {
        if (auto* scaler = panel->GetComponent<Resources::Scripts::Animation::Scaler>()) scaler->StartScalingObject();
    }
}

// The three values belong together: alpha makes the card visible, the other two let it take taps.
// ShownExplanation reads alpha and blocksRaycasts, and CloseTopPanel resets all three.
void MenuManager::ShowCanvasGroup(Engine::CanvasGroup& group) {
    group.SetAlpha(1);
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
}

// ---- the back key

bool MenuManager::CloseTopPanel() {
    // Topmost first, as the menu draws them.
    if (IsOpen(noVideoAvailablePanel)) {
        CloseNoVideoAvailablePanel();
        return true;
    }
    if (IsOpen(rateUsPanel)) {
        // The rating dialog was opened in place of a load, so closing it must resume the step to
        // the next level; just hiding it would leave the player on a finished level.
        GoToNextLevel();
        return true;
    }
    if (IsOpen(noMoreLivesPanel)) {
        CloseNoMoreLivesPanel();
        return true;
    }
    if (IsOpen(noMoreHintsPanel)) {
        CloseNoMoreHintsPanel();
        return true;
    }
    // Returning here also shields whatever is open beneath: while a level's end is shown, the back
    // key does not reach the dialogs and pages below.
    if (IsOpen(newLevelsComingSoonPanel) || IsOpen(levelFinishPanel)) return false;
    for (const ObjectRef* dialog : {&skipLevelPanel, &hintPanel}) {
        if (IsOpen(*dialog)) {
            // These two dialogs take the backdrop with them, while the pages in the next loop
            // close without touching it.
            HideBlackBackground();
            CloseDialog(*dialog);
            return true;
        }
    }
    for (const ObjectRef* page : {&levelSelectPanel, &optionsPanel}) {
        if (IsOpen(*page)) {
            CloseDialog(*page);
            return true;
        }
    }
    // The explanation lies under the menu; closing it goes back to the level's end.
    if (Engine::CanvasGroup* explanation = ShownExplanation()) {
        // Hidden through its CanvasGroup and not deactivated, so ShowLevelExplanation can show it
        // again by restoring the same three values.
        explanation->SetAlpha(0);
        explanation->SetInteractable(false);
        explanation->SetBlocksRaycasts(false);
        ShowBlackBackground();
        OpenPanel(levelFinishPanel);
        return true;
    }
    return false;
}

bool MenuManager::IsOpen(const ObjectRef& panel) const {
    SceneObject* object = panel.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    auto* scaler = object->GetComponent<Resources::Scripts::Animation::Scaler>();
    // A panel stays active while it shrinks. Counting it as open would swallow a back press and
    // start its Scaler once more. A panel without a Scaler is open for as long as it is active.
    return scaler == nullptr || !scaler->Closing();
}

Engine::CanvasGroup* MenuManager::ShownExplanation() const {
    SceneObject* explanation = Object()->Scene()->FindByName(ExplanationName);
    auto* group = explanation != nullptr && explanation->ActiveInHierarchy()
                      ? explanation->GetComponent<Engine::CanvasGroup>()
                      : nullptr;
    // The card's object can be active while unseen, so being active proves nothing. It counts as
    // shown only when it is both visible and taking taps.
    return group != nullptr && group->alpha > 0 && group->blocksRaycasts ? group : nullptr;
}

// ---- rewarded videos

void MenuManager::WatchAdForHintReward() {
    // No result is read here. The ads manager carries on from this call and later reaches the menu
    // for the reward; the type passed in tells it which reward was asked for.
    if (AdsManager::Instance != nullptr) AdsManager::Instance->IsVideoRewardAvailable(AdsManager::RewardType::Hint);
}

void MenuManager::WatchAdForLifeReward() {
    if (AdsManager::Instance != nullptr) AdsManager::Instance->IsVideoRewardAvailable(AdsManager::RewardType::Life);
}

void MenuManager::WatchAdForExplainReward() {
    if (AdsManager::Instance != nullptr) AdsManager::Instance->IsVideoRewardAvailable(AdsManager::RewardType::Explain);
}

// ---- helpers

void MenuManager::OpenPanel(const ObjectRef& panel) {
    SceneObject* object = panel.Get();
    if (object == nullptr) return;
    // There is no check for a panel that is already open: starting its Scaler again would play the
    // closing run, so callers open only what is closed.
    object->SetActive(true);
    if (auto* scaler = object->GetComponent<Resources::Scripts::Animation::Scaler>()) {
        scaler->StartScalingObject();
    } else {
        Engine::Log::Error("MenuManager: panel " + object->Path() + " has no Scaler to open it");
    }
}

void MenuManager::CloseDialog(const ObjectRef& panel) {
    SceneObject* object = panel.Get();
    // Already closed: a reward can arrive after the player closed the dialog that
    // asked for it, by tapping its watch-video button while it shrank.
    if (object == nullptr || !object->ActiveInHierarchy()) return;
    // The panel is open at this point, so this start plays the closing run, and the run's end
    // event deactivates it. Without a Scaler the panel is left as it is.
    if (auto* scaler = object->GetComponent<Resources::Scripts::Animation::Scaler>()) scaler->StartScalingObject();
}

void MenuManager::StartWrongAnswerPanel() {
    SetActive(wrongAnswerPanel, true);
    if (SceneObject* panel = wrongAnswerPanel.Get()) {
        // Same order as in UserMadeWrongMoveLifeCost: the panel is active before its delay begins.
        if (auto* delayer = panel->GetComponent<::Animation::Delayer>()) delayer->StartDelayEvent();
    }
}

// Serves as the level's number throughout: it is compared with level 50 and with the last unlocked
// level, and adding 1 gives the next level. The scene list must therefore hold the levels in
// playing order.
int MenuManager::BuildIndex() const { return Object()->Scene()->ActiveSceneBuildIndex(); }

// Indexes start at 0: with 21 scenes the last level has index 20, and 20 + 1 equals the count.
bool MenuManager::IsLastLevel(int buildIndex) const { return buildIndex + 1 == Object()->Scene()->SceneCount(); }

}  // namespace Resources::Scripts::Managers
