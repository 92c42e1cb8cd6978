/*
 * Runs a menu operation by name, through the component registry, so the ads code does not depend
 * on the menu's class.
 */
#include "game/managers/ads/scene_menu.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace Resources::Scripts::Managers::Ads {

namespace {
constexpr std::string_view MenuTypeName = "MenuManager";
}

bool CallSceneMenu(const Engine::SceneManager& scenes, std::string_view operation) {
    const Engine::ComponentType* type = Engine::ComponentRegistry::Global().Find(MenuTypeName);
    if (!type) return false;
    Engine::SceneComponent* menu = nullptr;
    scenes.ForEachObject(
        [&](Engine::SceneObject& o) {
            // The walk visits the remaining objects too; the null test keeps the first match.
            if (!menu) menu = o.GetComponentByType(type);
        },
        false);
    if (!menu) return false;
    const Engine::OperationInfo* op = menu->Type() ? menu->Type()->FindOperation(operation) : nullptr;
    // The call passes no arguments, so an operation that expects some is refused just like a
    // missing one.
    if (!op || op->arity != 0) {
        Engine::Log::Error("AdsManager: " + menu->Object()->Path() + " MenuManager has no operation " +
                           std::string(operation) + "() bound; the menu call is skipped");
        return false;
    }
    op->invoke(menu, {});
    return true;
}

}  // namespace Resources::Scripts::Managers::Ads
