// What the soak (riddlebox --soak) found, each kept as a test on the real
// content: the game must take it without a line in the error log.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "game/managers/game_manager.h"
#include "game/managers/menu_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers {
namespace {

// A hint video's reward closes the no-more-hints dialog that offered it. The
// soak found the reward arriving when the player had closed the dialog already
// (its watch-video button tapped while it shrank): closing it again is nothing.
TEST(SoakFindings, ARewardAfterItsDialogClosedClosesNothing) {
    Engine::Harness h;
    Engine::AudioSystem::Install(h.GetRuntime(), std::make_unique<Engine::SilentAudioBackend>());
    ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
    h.Scenes().LoadScene(0);
    h.Step();
    h.Scenes().LoadScene(3);
    h.StepSeconds(1);
    auto* menu = h.Scenes().FindObjectOfType<MenuManager>();
    ASSERT_NE(menu, nullptr);
    Engine::SceneObject* dialog = h.Find("/Canvas/Menu/NoMoreHintsPanel");
    ASSERT_NE(dialog, nullptr);

    GameManager::Instance->hintsLeft = 0;
    ASSERT_TRUE(h.Tap("/Canvas/Menu/Hud/HintButton"));
    h.StepSeconds(1);
    ASSERT_TRUE(dialog->ActiveInHierarchy());
    menu->CloseNoMoreHintsPanel();
    h.StepSeconds(1);
    ASSERT_FALSE(dialog->ActiveInHierarchy());
    h.Logs().Clear();

    menu->CloseNoMoreHintsPanel();
    h.StepSeconds(1);
    EXPECT_FALSE(dialog->ActiveInHierarchy());
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

}  // namespace
}  // namespace Resources::Scripts::Managers
