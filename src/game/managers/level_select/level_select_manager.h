// LevelSelectManager: dresses the level-select grid from the game state when
// it first starts (numbers, question-type icons, done and skipped marks,
// locks) and loads the level whose tile button was clicked.
//
// With a tileTemplate the grid is made first: one copy of the template per
// level of the scene list, in list order, each with the question type that
// the level's list entry names ("questionType"), so the list alone says which
// tiles exist. Without one, the container's own children are the tiles.
//
// Tile layout, by child position: 1 icons (one per question type), 2 number
// labels, 3 done marks, 4 skipped marks, 5 lock group. Variants alternate by
// the tile's position p: labels and done marks use child p mod 2, skipped
// marks and locks child 1 for even p and 2 for odd p.
//
// The optional progressLabel shows how far the player is, "12 / 20": the
// last unlocked level (at most the number of tiles) and the number of tiles.
// A locked tile's cover takes the tap that would reach its button; wired to
// ShakeSelectedLevel, it wiggles the tile and plays the lose sound.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Resources::Scripts::Managers::LevelSelect {

class LevelSelectManager : public Engine::SceneComponent {
public:
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakeDegrees = 8.0f;

    Engine::ObjectRef levelsContainer;
    Engine::ObjectRef tileTemplate;  // optional; kept inactive outside the container
    Engine::ObjectRef progressLabel;  // optional; its Text shows "12 / 20"

    static void Bind(Engine::ClassBinder<LevelSelectManager>& b);

    void OnStart() override;

    // Wired to every tile's button.
    void LoadSelectedLevel();
    // Wired to every tile's lock cover: the tile that holds the selected object wiggles.
    void ShakeSelectedLevel();

    const std::vector<Engine::ObjectRef>& Levels() const { return _levels; }

private:
    void MakeTiles();
    void DressGrid();
    Engine::Routine Shake(Engine::ObjectRef tile);

    std::vector<Engine::ObjectRef> _levels;
    Engine::ObjectRef _shaking;
    Engine::RoutineId _shake = 0;
};

}  // namespace Resources::Scripts::Managers::LevelSelect
