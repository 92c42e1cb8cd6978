/*
 * Exposes a cell's expected sprite to the class binder; the cell itself runs no logic.
 */
#include "game/levels/table_and_domino/table_cell_manager.h"

namespace Resources::Scripts::Levels::Level87 {

void TableCellManager::Bind(Engine::ClassBinder<TableCellManager>& b) {
    b.Field("correctSpriteAnswer", &TableCellManager::correctSpriteAnswer);
}

}  // namespace Resources::Scripts::Levels::Level87
