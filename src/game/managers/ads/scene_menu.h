// The ads manager's calls into the current scene's in-level menu. The menu is
// looked up when a call is made: the first component on an active object whose
// registered type is "MenuManager", called through the operation it binds for
// scene data. With no menu in the scene the call is skipped, which is how the
// intro scene and any scene without a menu are meant to behave.
#pragma once

#include <string_view>

namespace Engine {
class SceneManager;
}

namespace Resources::Scripts::Managers::Ads {

// Calls the menu's operation without arguments; false when there is no menu
// (or the menu lacks the operation, which is logged as an error).
bool CallSceneMenu(const Engine::SceneManager& scenes, std::string_view operation);

}  // namespace Resources::Scripts::Managers::Ads
