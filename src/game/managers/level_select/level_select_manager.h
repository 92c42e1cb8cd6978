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
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Managers::LevelSelect {

class LevelSelectManager : public Engine::SceneComponent {
public:
    Engine::ObjectRef levelsContainer;
    Engine::ObjectRef tileTemplate;  // optional; kept inactive outside the container

    static void Bind(Engine::ClassBinder<LevelSelectManager>& b);

    void OnStart() override;

    // Wired to every tile's button.
    void LoadSelectedLevel();

    const std::vector<Engine::ObjectRef>& Levels() const { return _levels; }

private:
    void MakeTiles();
    void DressGrid();

    std::vector<Engine::ObjectRef> _levels;
};

}  // namespace Resources::Scripts::Managers::LevelSelect
