// GameManagerForFindMode: find the picture. On start every card shows its face
// for PreviewSeconds while raycastBlocker keeps the pointer off the board;
// then the cards turn face down, one dealt picture is drawn and shown in
// imageToFind, and the player turns one card. A card with the same picture
// (by sprite name, wherever it lies) invokes gameFinished after 0.5 seconds;
// any other card, after 0.7 seconds, plays the lose sound, invokes
// wrongFindMade and starts over with a new shuffle and a new preview.
//
// The draw covers every dealt face, also those dealt beyond the number of
// cards and shown nowhere: the scene chooses the card count so that every
// dealt face lies on the board (cards >= faces after the drop, or exactly as
// many). Main thread only; clicks arrive in the input phase.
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
class Image;
}

namespace Resources::Scripts::Levels::Level9 {

class GameManagerForFindMode : public Engine::SceneComponent {
public:
    static constexpr float PreviewSeconds = 5.0f;
    static constexpr float RightPause = 0.5f;
    static constexpr float WrongPause = 0.7f;

    Engine::Ref<Engine::Image> imageToFind;
    // The sprite folder the faces are dealt from, read once on creation.
    std::string facesFolder = Level1::FacesFolder;
    // Deal only the folder's first faceCount faces (counted after the dropped
    // fifth), for a folder that also holds pictures that are no faces; 0 deals
    // them all.
    int faceCount = 0;
    std::vector<Engine::SpriteRef> allPuzzleImages;
    std::vector<Engine::SpriteRef> gamePuzzleImages;
    std::vector<Engine::Ref<Engine::Button>> puzzleButtons;
    Engine::ObjectRef raycastBlocker;
    Engine::SceneEvent wrongFindMade;
    Engine::SceneEvent gameFinished;

    static void Bind(Engine::ClassBinder<GameManagerForFindMode>& b);

    void OnCreate() override;
    void OnStart() override;
    void SpritesToShow(std::vector<Engine::ShowableSprite>& out) const override;

    // Drops a pending preview or judgement, reshuffles the dealt faces, shows
    // them and starts a new preview.
    void RestartGame();

    bool Previewing() const;

private:
    Engine::Routine HideCards(float delay);
    int PickRandomIndexOfImageToFind() const;
    void PickAPuzzle(Engine::Button& button);
    Engine::Routine CheckIfPuzzlesMatch();
    void CheckIfTheGameIsFinished();
    static void Shuffle(std::vector<Engine::SpriteRef>& list);
    void ShowFaces();
    void SetBlocker(bool active);
    Engine::Image* CardImage(int k) const;

    Engine::SpriteRef _backgroundImage;
    bool _firstGuess = false;
    bool _listenersAttached = false;
    int _countCorrectGuesses = 0;
    int _gameGuesses = 0;
    int _firstGuessIndex = 0;
};

}  // namespace Resources::Scripts::Levels::Level9
