/*
 * Plays the pairs game as a small state machine driven by clicks. Start deals the faces in pairs,
 * shuffles them and attaches the listeners; the first pick is remembered, and the second starts a
 * routine that compares the two names, waits, then counts the pair or turns both cards back.
 * _firstGuess and _secondGuess both stay set during that wait, which shuts out a third card.
 * Position k indexes puzzleButtons and gamePuzzleImages alike, while clickedPuzzleButtonIndexes
 * remembers cards from earlier mismatches.
 */
#include "game/levels/memory_cards/game_manager_for_normal_mode.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/levels/memory_cards/card_deck.h"
#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Levels::Level1 {

void GameManagerForNormalMode::Bind(Engine::ClassBinder<GameManagerForNormalMode>& b) {
    b.Field("backgroundImage", &GameManagerForNormalMode::_backgroundImage)
        .Field("facesFolder", &GameManagerForNormalMode::facesFolder)
        .Field("allPuzzleImages", &GameManagerForNormalMode::allPuzzleImages)
        .Field("userMadeWrongMatch", &GameManagerForNormalMode::userMadeWrongMatch)
        .Field("gameFinished", &GameManagerForNormalMode::gameFinished)
        .Operation("RestartGame", &GameManagerForNormalMode::RestartGame);
}

void GameManagerForNormalMode::OnCreate() { allPuzzleImages = LoadCardFaces(*this, facesFolder); }

void GameManagerForNormalMode::SpritesToShow(std::vector<Engine::ShowableSprite>& out) const {
    CardSpritesToShow(*this, facesFolder, _backgroundImage, nullptr, out);
}

void GameManagerForNormalMode::OnStart() {
    FindCards(*this, puzzleButtons);
    const int cards = static_cast<int>(puzzleButtons.size());
    const int pairs = cards / 2;
    // Sixteen cards need eight faces. A single card makes pairs 0, which the first test lets
    // through even with no faces; the second test catches that.
    if (static_cast<int>(allPuzzleImages.size()) < pairs || (cards > 0 && allPuzzleImages.empty())) {
        Engine::Log::Error("GameManagerForNormalMode on " + Object()->Path() + ": " + std::to_string(cards) +
                           " cards need at least " + std::to_string(std::max(pairs, 1)) + " faces but " +
                           std::to_string(allPuzzleImages.size()) + " are loaded; nothing is dealt");
        return;
    }
    // With an odd count the last card gets face 0 a third time.
    for (int n = 0, i = 0; n < cards; ++n, ++i) {
        // The wrap comes before the indexing: six cards get 0 1 2 0 1 2. With one card pairs is 0,
        // and i is simply set to 0 again.
        if (i == pairs) i = 0;
        gamePuzzleImages.push_back(allPuzzleImages[static_cast<std::size_t>(i)]);
    }
    Shuffle(gamePuzzleImages);
    for (int k = 0; k < cards; ++k) ShowCard(k, _backgroundImage, true);
    for (const auto& ref : puzzleButtons) {
        Engine::Button* button = ref.Get();
        button->onClick.AddListener(Listener([ref](GameManagerForNormalMode& self) {
            if (Engine::Button* clicked = ref.Get()) self.PickAPuzzle(*clicked);
        }));
    }
    // The division drops an odd card: seven cards are finished after three matches.
    _gameGuesses = static_cast<int>(gamePuzzleImages.size()) / 2;
}

// Keeps the cards, the listeners and the dealt faces of OnStart and only reorders the faces, so
// _gameGuesses still holds.
void GameManagerForNormalMode::RestartGame() {
    _firstGuess = false;
    _secondGuess = false;
    _countCorrectGuesses = 0;
    for (int k = 0; k < static_cast<int>(puzzleButtons.size()); ++k) ShowCard(k, _backgroundImage, true);
    Shuffle(gamePuzzleImages);
}

void GameManagerForNormalMode::PickAPuzzle(Engine::Button& button) {
    int k = 0;
    if (!ReadCardNumber(*button.Object(), k)) return;
    if (k >= static_cast<int>(gamePuzzleImages.size()) || k >= static_cast<int>(puzzleButtons.size())) {
        Engine::Log::Error("GameManagerForNormalMode: card " + button.Object()->Path() + " has no dealt face");
        return;
    }
    const Engine::SpriteRef& face = gamePuzzleImages[static_cast<std::size_t>(k)];
    auto ref = Engine::Ref<Engine::Button>(std::static_pointer_cast<Engine::Button>(button.shared_from_this()));
    if (!_firstGuess) {
        _firstGuess = true;
        _firstGuessIndex = k;
        _firstPickedPuzzleButton = ref;
        _firstGuessPuzzle = FaceName(face);
        // Switching the button off is what keeps one card from being both picks; k is not compared
        // with _firstGuessIndex.
        ShowCard(k, face, false);
        PlayClickSound();
    } else if (!_secondGuess) {
        _secondGuess = true;
        _secondGuessIndex = k;
        _secondPickedPuzzleButton = ref;
        _secondGuessPuzzle = FaceName(face);
        ShowCard(k, face, false);
        PlayClickSound();
        StartRoutine(CheckIfPuzzlesMatch());
    }
    // Two cards are waiting to be resolved: the click is ignored.
}

Engine::Routine GameManagerForNormalMode::CheckIfPuzzlesMatch() {
    if (_firstGuessPuzzle == _secondGuessPuzzle) {
        // Matched cards are not touched again here: they stay face up and switched off, as
        // PickAPuzzle left them.
        co_await Engine::WaitForSeconds(MatchPause);
        CheckIfTheGameIsFinished();
    } else {
        co_await Engine::WaitForSeconds(MismatchPause);
        ShowCard(_firstGuessIndex, _backgroundImage, true);
        ShowCard(_secondGuessIndex, _backgroundImage, true);
        const int a = PositionOf(_firstPickedPuzzleButton.Get());
        const int b = PositionOf(_secondPickedPuzzleButton.Get());
        auto seen = [this](int p) {
            return std::find(clickedPuzzleButtonIndexes.begin(), clickedPuzzleButtonIndexes.end(), p) !=
                   clickedPuzzleButtonIndexes.end();
        };
        // Judged before the two are remembered: two fresh cards cost nothing.
        if (seen(a) || seen(b)) userMadeWrongMatch.Invoke();
        // If cards 2 and 5 mismatch first, nothing is invoked and both are stored; a later
        // mismatch of 5 and 7 invokes the event and adds only 7. The tests keep each position in
        // the list once.
        if (!seen(a)) clickedPuzzleButtonIndexes.push_back(a);
        if (!seen(b)) clickedPuzzleButtonIndexes.push_back(b);
    }
    // Cleared only after the wait and the outcome, so the next click starts a new pair.
    _firstGuess = false;
    _secondGuess = false;
}

void GameManagerForNormalMode::CheckIfTheGameIsFinished() {
    ++_countCorrectGuesses;
    if (_countCorrectGuesses == _gameGuesses) gameFinished.Invoke();
}

void GameManagerForNormalMode::Shuffle(std::vector<Engine::SpriteRef>& list) { ShuffleFaces(list); }

// Sets picture and clickability together, so that face-down cards can be picked and turned ones
// cannot. A position off the board or an empty reference is passed over silently.
void GameManagerForNormalMode::ShowCard(int k, const Engine::SpriteRef& face, bool clickable) {
    if (k < 0 || k >= static_cast<int>(puzzleButtons.size())) return;
    Engine::Button* button = puzzleButtons[static_cast<std::size_t>(k)].Get();
    if (!button) return;
    button->SetEnabled(clickable);
    if (auto* image = button->Object()->GetComponent<Engine::Image>()) image->SetSprite(face);
}

// Searches by identity, not by name, and gives -1 when the button is not in the list.
int GameManagerForNormalMode::PositionOf(const Engine::Button* button) const {
    for (std::size_t p = 0; p < puzzleButtons.size(); ++p) {
        if (puzzleButtons[p].Get() == button) return static_cast<int>(p);
    }
    return -1;
}

// Without an AudioManager instance the game plays on silently.
void GameManagerForNormalMode::PlayClickSound() {
    if (Managers::AudioManager::Instance != nullptr) Managers::AudioManager::Instance->PlayClickSound();
}

}  // namespace Resources::Scripts::Levels::Level1
