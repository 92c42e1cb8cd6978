#include "game/managers/initializer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/quit_dialog.h"

namespace Resources::Scripts {

void Initializer::Bind(Engine::ClassBinder<Initializer>&) {}

void Initializer::OnStart() { StartRoutine(GoToLAstLevelUnlocked()); }

Engine::Routine Initializer::GoToLAstLevelUnlocked() {
    co_await Engine::WaitForSeconds(IntroSeconds);
    // A player asked whether to quit is not taken on to a level behind the question.
    for (;;) {
        Engine::SceneObject* dialog = Object()->Scene()->FindByName("QuitDialog");
        auto* quit = dialog != nullptr ? dialog->GetComponent<Managers::QuitDialog>() : nullptr;
        if (quit == nullptr || !quit->IsOpen()) break;
        co_await Engine::WaitForFrame();
    }
    if (Managers::Ads::AdsManager::Instance != nullptr) {
        Managers::Ads::AdsManager::Instance->ShowOpenAd();
        co_return;
    }
    // The intro must never be a dead end: without an ads manager, go straight on.
    Engine::Log::Error("Initializer: the intro scene has no AdsManager; loading the last unlocked level directly");
    Managers::GameManager* game = Managers::GameManager::Instance;
    Object()->Scene()->LoadScene(game != nullptr ? game->LastLevelUnlocked() : 1);
}

}  // namespace Resources::Scripts
