/*
 * Runs a round of one guess as a cycle: show the faces, wait, hide them and draw a target, take
 * one card, judge it. Start builds the dealt list once, and restarts only reorder it. Both waits
 * are routines, so RestartGame can drop them. The blocker covers the preview, while _firstGuess
 * shuts out more clicks from an accepted pick until it is judged. Index k means the same card in
 * puzzleButtons and gamePuzzleImages.
 */
#include "game/levels/memory_cards/game_manager_for_find_mode.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/levels/memory_cards/card_deck.h"
#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Levels::Level9 {

using Level1::FaceName;

void GameManagerForFindMode::Bind(Engine::ClassBinder<GameManagerForFindMode>& b) {
    b.Field("imageToFind", &GameManagerForFindMode::imageToFind)
        .Field("backgroundImage", &GameManagerForFindMode::_backgroundImage)
        .Field("facesFolder", &GameManagerForFindMode::facesFolder)
        .Field("faceCount", &GameManagerForFindMode::faceCount)
        .Field("allPuzzleImages", &GameManagerForFindMode::allPuzzleImages)
        .Field("raycastBlocker", &GameManagerForFindMode::raycastBlocker)
        .Field("wrongFindMade", &GameManagerForFindMode::wrongFindMade)
        .Field("gameFinished", &GameManagerForFindMode::gameFinished)
        .Operation("RestartGame", &GameManagerForFindMode::RestartGame);
}

void GameManagerForFindMode::OnCreate() {
    allPuzzleImages = Level1::LoadCardFaces(*this, facesFolder);
    // The count is checked after the drop: a folder of 12 pictures leaves 11 faces, so 8 keeps the
    // first 8, while 12 is logged and all 11 stay.
    if (faceCount < 0 || faceCount > static_cast<int>(allPuzzleImages.size())) {
        Engine::Log::Error("GameManagerForFindMode on " + Object()->Path() + ": faceCount " + std::to_string(faceCount) +
                           " is outside 0 to the " + std::to_string(allPuzzleImages.size()) + " faces of " +
                           facesFolder + "; every face is dealt");
    } else if (faceCount > 0) {
        allPuzzleImages.resize(static_cast<std::size_t>(faceCount));
    }
}

void GameManagerForFindMode::SpritesToShow(std::vector<Engine::ShowableSprite>& out) const {
    Level1::CardSpritesToShow(*this, facesFolder, _backgroundImage, imageToFind.Get() ? imageToFind.Get()->Object() : nullptr, out);
}

void GameManagerForFindMode::OnStart() {
    Level1::FindCards(*this, puzzleButtons);
    const int n = static_cast<int>(allPuzzleImages.size());
    const int c = static_cast<int>(puzzleButtons.size());
    // Returning here starts no preview, so HideCards runs, and attaches the listeners, only if
    // RestartGame is called later.
    if (n == 0) {
        Engine::Log::Error("GameManagerForFindMode on " + Object()->Path() + ": no faces loaded; nothing is dealt");
        return;
    }
    if (n >= c) {
        // As many entries as faces: the first n / 2 faces twice, face 0 again when n is odd.
        const int h = n / 2;
        // The wrap comes before the indexing: n = 7 gives h = 3 and the faces 0 1 2 0 1 2 0, and
        // faces 3 to 6 are not dealt. With n = 1, h is 0 and the one face is still dealt.
        for (int k = 0, i = 0; k < n; ++k, ++i) {
            if (i == h) i = 0;
            gamePuzzleImages.push_back(allPuzzleImages[static_cast<std::size_t>(i)]);
        }
    } else {
        // Three faces on eight cards are dealt as 0 1 2 0 1 2 0 1, so here every dealt entry has a
        // card.
        for (int k = 0, i = 0; k < c; ++k, ++i) {
            if (i == n) i = 0;
            gamePuzzleImages.push_back(allPuzzleImages[static_cast<std::size_t>(i)]);
        }
    }
    Shuffle(gamePuzzleImages);
    ShowFaces();
    SetBlocker(true);
    StartRoutine(HideCards(PreviewSeconds));
    _gameGuesses = 1;
}

void GameManagerForFindMode::RestartGame() {
    // This comes first, because a HideCards left over from the old preview would turn the new
    // faces down too early. The card picked last is switched on again by HideCards at the latest.
    StopAllRoutines();
    if (Engine::Image* image = imageToFind.Get()) image->SetSprite(nullptr);
    _firstGuess = false;
    _countCorrectGuesses = 0;
    Shuffle(gamePuzzleImages);
    ShowFaces();
    SetBlocker(true);
    StartRoutine(HideCards(PreviewSeconds));
    _gameGuesses = 1;
}

// The blocker object itself is the state; no flag is kept. Without a raycastBlocker this is false
// even while the faces are showing.
bool GameManagerForFindMode::Previewing() const {
    Engine::SceneObject* blocker = raycastBlocker.Get();
    return blocker && blocker->ActiveSelf();
}

Engine::Routine GameManagerForFindMode::HideCards(float delay) {
    co_await Engine::WaitForSeconds(delay);
    for (const auto& ref : puzzleButtons) {
        if (Engine::Button* button = ref.Get()) {
            button->SetEnabled(true);
            if (auto* image = button->Object()->GetComponent<Engine::Image>()) image->SetSprite(_backgroundImage);
        }
    }
    // Attached once, at the first hiding: during the first preview no card listens.
    if (!_listenersAttached) {
        _listenersAttached = true;
        for (const auto& ref : puzzleButtons) {
            if (Engine::Button* button = ref.Get()) {
                // The listener keeps the reference and resolves it at each click, so one that has
                // become empty is skipped.
                button->onClick.AddListener(Listener([ref](GameManagerForFindMode& self) {
                    if (Engine::Button* clicked = ref.Get()) self.PickAPuzzle(*clicked);
                }));
            }
        }
    }
    if (gamePuzzleImages.empty()) {
        // Only bad scene data gets here: a faces folder too small to deal from.
        Engine::Log::Error("GameManagerForFindMode on " + Object()->Path() +
                           ": no card was dealt, so there is no picture to find");
    } else if (Engine::Image* image = imageToFind.Get()) {
        image->SetSprite(gamePuzzleImages[static_cast<std::size_t>(PickRandomIndexOfImageToFind())]);
    }
    // Lowered last, once the target is set; this also turns Previewing false.
    SetBlocker(false);
}

// Draws a dealt entry, not a distinct face, so repeats weigh more: in 0 1 0 1 0, face 0 comes up
// three times in five. The list must not be empty, which HideCards checks first.
int GameManagerForFindMode::PickRandomIndexOfImageToFind() const {
    return Engine::Random::Range(0, static_cast<int>(gamePuzzleImages.size()));
}

void GameManagerForFindMode::PickAPuzzle(Engine::Button& button) {
    if (_firstGuess) return;
    int k = 0;
    if (!Level1::ReadCardNumber(*button.Object(), k)) return;
    Engine::Image* image = CardImage(k);
    if (!image || k >= static_cast<int>(gamePuzzleImages.size())) {
        Engine::Log::Error("GameManagerForFindMode: card " + button.Object()->Path() + " has no dealt face");
        return;
    }
    // Set only after the checks have passed, so a card with a bad name or no face does not use up
    // the guess.
    _firstGuess = true;
    _firstGuessIndex = k;
    image->SetSprite(gamePuzzleImages[static_cast<std::size_t>(k)]);
    if (Engine::Button* card = puzzleButtons[static_cast<std::size_t>(k)].Get()) card->SetEnabled(false);
    StartRoutine(CheckIfPuzzlesMatch());
    if (Managers::AudioManager::Instance != nullptr) Managers::AudioManager::Instance->PlayClickSound();
}

Engine::Routine GameManagerForFindMode::CheckIfPuzzlesMatch() {
    Engine::Image* wanted = imageToFind.Get();
    Engine::Image* turned = CardImage(_firstGuessIndex);
    // The target must hold a sprite, because FaceName gives "" for none and two missing sprites
    // would count as equal. The verdict is taken before the wait, from the face PickAPuzzle has
    // just shown.
    const bool right = wanted && turned && wanted->sprite && FaceName(wanted->sprite) == FaceName(turned->sprite);
    if (right) {
        co_await Engine::WaitForSeconds(RightPause);
        CheckIfTheGameIsFinished();
    } else {
        co_await Engine::WaitForSeconds(WrongPause);
        if (Engine::Button* card = puzzleButtons[static_cast<std::size_t>(_firstGuessIndex)].Get()) {
            card->SetEnabled(true);
        }
        if (Managers::AudioManager::Instance != nullptr) Managers::AudioManager::Instance->PlayLoseSound();
        // Invoked before the restart, so listeners run while the old deal and the wrong card are
        // still in place.
        wrongFindMade.Invoke();
        // Stops every routine of this component, this one included: nothing below runs.
        RestartGame();
        co_return;
    }
    // Only a right guess gets here; after a wrong one RestartGame clears the flag.
    _firstGuess = false;
}

void GameManagerForFindMode::CheckIfTheGameIsFinished() {
    ++_countCorrectGuesses;
    // The goal is 1, so the first right card finishes the round; a count that has gone past the
    // goal does not invoke the event again.
    if (_countCorrectGuesses == _gameGuesses) gameFinished.Invoke();
}

void GameManagerForFindMode::Shuffle(std::vector<Engine::SpriteRef>& list) { Level1::ShuffleFaces(list); }

void GameManagerForFindMode::ShowFaces() {
    // Entries dealt beyond the last card are shown nowhere.
    for (std::size_t p = 0; p < puzzleButtons.size() && p < gamePuzzleImages.size(); ++p) {
        if (Engine::Image* image = CardImage(static_cast<int>(p))) image->SetSprite(gamePuzzleImages[p]);
    }
}

void GameManagerForFindMode::SetBlocker(bool active) {
    if (Engine::SceneObject* blocker = raycastBlocker.Get()) blocker->SetActive(active);
}

// Gives null for an index off the board, an empty reference or a card without an Image, so callers
// test the result instead of the index.
Engine::Image* GameManagerForFindMode::CardImage(int k) const {
    if (k < 0 || k >= static_cast<int>(puzzleButtons.size())) return nullptr;
    Engine::Button* button = puzzleButtons[static_cast<std::size_t>(k)].Get();
    return button ? button->Object()->GetComponent<Engine::Image>() : nullptr;
}

}  // namespace Resources::Scripts::Levels::Level9
