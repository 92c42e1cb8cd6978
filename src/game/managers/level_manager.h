// LevelManager: ties a level scene to the game state and the texts. On start
// it records the level as played (the wrong-move count restarts and a level
// beyond the front of the progress unlocks) and writes the numbered caption
// and the question of its entry in the question file. Every level scene
// carries it at "/Canvas/LevelElementsPanel", where the in-level menu reads
// levelNumber. Main thread only.
#pragma once

#include <string>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Engine {
class Text;
}

namespace Resources::Scripts::Managers {

class LevelManager : public Engine::SceneComponent {
public:
    static constexpr float MusicFadeSeconds = 3.0f;

    // The id of the level's question entry; need not match the build index.
    std::string levelNumber;
    // The level's header: child 0 holds the caption label, child 1 the question label.
    Engine::ObjectRef levelDescription;

    static void Bind(Engine::ClassBinder<LevelManager>& b);

    void OnStart() override;
    void OnPreview() override;

    // For levels that need silence: the music keeps playing, faded out.
    void MuteMusicSound();
    void UnmuteMusicSound();

private:
    // The caption and question of the level at buildIndex, from the localisation store.
    void ShowDescription(int buildIndex);

    Engine::Text* _caption = nullptr;
    Engine::Text* _question = nullptr;
};

}  // namespace Resources::Scripts::Managers
