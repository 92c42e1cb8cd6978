// GameManagerForNormalMode: the pairs game on the cards AddButtons made. On
// creation it loads the faces; on start it deals two copies of the first
// (cards / 2) faces, shuffles them and turns every card face down. The player
// turns two cards at a time: a pair stays up, a mismatch turns back after
// 0.7 seconds. gameFinished fires 0.5 seconds after the last pair is turned.
//
// The trick of the level: a mismatch of two cards never seen in a mismatch
// before is free; one that involves a card already seen in an earlier
// mismatch invokes userMadeWrongMatch (the scene wires that to the menu's
// wrong-move count, so every third such slip costs a life). The seen list
// outlives RestartGame.
//
// Faces are addressed by the number in a card's name, the seen list by the
// card's position in puzzleButtons; the two agree because the tag look-up
// lists card k at position k. Main thread only; clicks arrive in the input phase.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"
#include "game/levels/memory_cards/card_deck.h"

namespace Engine {
class Button;
}

namespace Resources::Scripts::Levels::Level1 {

class GameManagerForNormalMode : public Engine::SceneComponent {
public:
    static constexpr float MatchPause = 0.5f;
    static constexpr float MismatchPause = 0.7f;

    // The sprite folder the faces are dealt from, read once on creation.
    std::string facesFolder = Level1::FacesFolder;
    std::vector<Engine::SpriteRef> allPuzzleImages;
    std::vector<Engine::SpriteRef> gamePuzzleImages;
    std::vector<Engine::Ref<Engine::Button>> puzzleButtons;
    std::vector<int> clickedPuzzleButtonIndexes;
    Engine::SceneEvent userMadeWrongMatch;
    Engine::SceneEvent gameFinished;

    static void Bind(Engine::ClassBinder<GameManagerForNormalMode>& b);

    void OnCreate() override;
    void OnStart() override;
    void SpritesToShow(std::vector<Engine::ShowableSprite>& out) const override;

    // Every card face down and clickable, the same faces in a new order. The
    // seen list stays, and a pair already waiting still resolves.
    void RestartGame();

    int PairsFound() const { return _countCorrectGuesses; }
    int PairsToFind() const { return _gameGuesses; }

private:
    void PickAPuzzle(Engine::Button& button);
    Engine::Routine CheckIfPuzzlesMatch();
    void CheckIfTheGameIsFinished();
    static void Shuffle(std::vector<Engine::SpriteRef>& list);
    // Card k shows `face` (face down with the back) and takes clicks or not.
    void ShowCard(int k, const Engine::SpriteRef& face, bool clickable);
    int PositionOf(const Engine::Button* button) const;
    static void PlayClickSound();

    Engine::SpriteRef _backgroundImage;
    bool _firstGuess = false;
    bool _secondGuess = false;
    Engine::Ref<Engine::Button> _firstPickedPuzzleButton;
    Engine::Ref<Engine::Button> _secondPickedPuzzleButton;
    int _countCorrectGuesses = 0;
    int _gameGuesses = 0;
    int _firstGuessIndex = 0;
    int _secondGuessIndex = 0;
    std::string _firstGuessPuzzle;
    std::string _secondGuessPuzzle;
};

}  // namespace Resources::Scripts::Levels::Level1
