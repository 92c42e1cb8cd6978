// TableCellManager: marks a table cell that belongs to the answer and names
// the picture it must show. Plain data for TableManager's check.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Levels::Level87 {

class TableCellManager : public Engine::SceneComponent {
public:
    Engine::SpriteRef correctSpriteAnswer;

    static void Bind(Engine::ClassBinder<TableCellManager>& b);
};

}  // namespace Resources::Scripts::Levels::Level87
