// The back key (Escape, or a phone's back button) on the shipped intro and
// level scenes: key events through the pointer input, stepped by the real
// frame loop, close what is on top; with nothing open the quit dialog asks.
// The last test plays it through the game executable and its play script.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "game/managers/game_manager.h"
#include "game/managers/menu_manager.h"
#include "support/case_name.h"
#include "support/harness.h"
#include "support/level_run.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::Key;
using Engine::SceneObject;

const std::string Menu = "/Canvas/Menu/";
const std::string LevelQuit = "/Canvas/Menu/QuitDialog/Panel";

class BackKeyTest : public ::testing::Test {
protected:
    void Launch() {
        Engine::AudioSystem::Install(h.GetRuntime(), std::make_unique<Engine::SilentAudioBackend>());
        pointer = &Engine::PointerInput::Install(h.GetRuntime());
        ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
        h.Scenes().LoadScene(0);
        h.Step(2);
    }
    // As a launch with --level does: the intro's managers first, then the level.
    void Open(int level) {
        Launch();
        h.Scenes().LoadScene(level);
        h.Step(2);
        ASSERT_EQ(h.Scenes().ActiveSceneBuildIndex(), level);
    }
    // One key press, then time for the panels' opening and closing runs.
    void Press(Key key = Key::Escape) {
        pointer->QueueKey(key);
        h.StepSeconds(0.5);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(h.Tap(path));
        h.StepSeconds(0.5);
    }
    bool Active(const std::string& path) {
        SceneObject* o = h.Find(path);
        return o && o->ActiveInHierarchy();
    }
    MenuManager& TheMenu() { return *h.Get<MenuManager>("/Canvas/Menu"); }

    Engine::Harness h;
    Engine::PointerInput* pointer = nullptr;
};

struct OnTop {
    const char* name;
    std::vector<const char*> taps;      // under /Canvas/Menu/, in order
    std::vector<const char*> closings;  // what each press closes, top first
    int hintsLeft = 10;
};

class WhatIsOnTop : public BackKeyTest, public ::testing::WithParamInterface<OnTop> {};

// Each press closes the topmost page or dialog the way its own button does
// (the backdrop goes with a dialog); once nothing is left the dialog asks.
TEST_P(WhatIsOnTop, EachPressClosesTheTopmostThenTheQuitDialogAsks) {
    h.Prefs().SetInt(GameManager::HintsLeftKey, GetParam().hintsLeft);
    Open(4);
    for (const char* tap : GetParam().taps) Tap(Menu + tap);
    ASSERT_TRUE(Active(Menu + GetParam().closings.front()));

    const auto& closings = GetParam().closings;
    for (std::size_t i = 0; i < closings.size(); ++i) {
        Press();
        EXPECT_FALSE(Active(Menu + closings[i])) << closings[i];
        if (i + 1 < closings.size()) {
            EXPECT_TRUE(Active(Menu + closings[i + 1])) << "shows again";
        }
        EXPECT_FALSE(Active(LevelQuit)) << "closing " << closings[i] << " asks nothing";
    }
    EXPECT_FALSE(Active(Menu + "BlackBackground"));
    Press();
    EXPECT_TRUE(Active(LevelQuit));
    EXPECT_EQ(h.Scenes().ActiveSceneBuildIndex(), 4);
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, WhatIsOnTop,
    ::testing::Values(OnTop{"Settings", {"Hud/OptionsButton"}, {"OptionsPanel"}},
                      OnTop{"LevelSelect", {"Hud/LevelSelectButton"}, {"LevelSelectPanel"}},
                      OnTop{"Hint", {"Hud/HintButton"}, {"HintPanel"}},
                      OnTop{"Skip", {"Hud/SkipButton"}, {"SkipLevelPanel"}},
                      // The no-video dialog over the one that asked for a video: that one comes back, then goes.
                      OnTop{"NoVideoOverNoMoreHints",
                            {"Hud/HintButton", "NoMoreHintsPanel/WatchVideoButton"},
                            {"NoVideoAvailablePanel", "NoMoreHintsPanel"},
                            0}),
    Engine::CaseName());

TEST_F(BackKeyTest, TheExplanationGoesBackToTheFinishedLevelWhichStaysUnderTheQuestion) {
    Open(4);
    TheMenu().ShowLevelFinishPanel();
    h.StepSeconds(0.5);
    TheMenu().ShowLevelExplanation();
    h.Step();
    auto* explanation = h.Get<Engine::CanvasGroup>("/Canvas/Explanation");
    ASSERT_EQ(explanation->alpha, 1.0f);

    Press();
    EXPECT_EQ(explanation->alpha, 0.0f);
    EXPECT_FALSE(explanation->blocksRaycasts);
    EXPECT_TRUE(Active(Menu + "LevelFinishPanel"));
    EXPECT_TRUE(Active(Menu + "BlackBackground"));

    // The finished level's panel is no dialog to dismiss: the player is asked instead.
    Press();
    EXPECT_TRUE(Active(LevelQuit));
    EXPECT_TRUE(Active(Menu + "LevelFinishPanel"));
}

TEST_F(BackKeyTest, OnALevelWithNothingOpenTheQuestionComesAndStayLeavesTheLevelAsItWas) {
    Open(5);
    TheMenu().UserMadeWrongMove();
    const int attempts = GameManager::Instance->TotalLevelAttempts();
    const int hints = GameManager::Instance->hintsLeft;

    Press(Key::Back);
    ASSERT_TRUE(Active(LevelQuit));
    EXPECT_EQ(h.Get<Engine::Text>(LevelQuit + "/Card/Text")->text, "Quit the game? Your progress is saved.");
    EXPECT_EQ(h.Get<Engine::Text>(LevelQuit + "/Card/StayButton/Label")->text, "Stay");
    EXPECT_EQ(h.Get<Engine::Text>(LevelQuit + "/Card/QuitButton/Label")->text, "Quit");
    EXPECT_EQ(h.Find(LevelQuit + "/Card")->LocalScale().x, 1.0f) << "the card has grown to full size";

    // A second press closes it, as "stay" does.
    Press();
    EXPECT_FALSE(Active(LevelQuit));
    Press();
    Tap(LevelQuit + "/Card/StayButton");
    EXPECT_FALSE(Active(LevelQuit));

    EXPECT_FALSE(h.GetRuntime().QuitRequested());
    EXPECT_EQ(h.Scenes().ActiveSceneBuildIndex(), 5);
    EXPECT_EQ(GameManager::Instance->TotalLevelAttempts(), attempts) << "the level visit goes on";
    EXPECT_EQ(GameManager::Instance->hintsLeft, hints);
    EXPECT_TRUE(Active("/Canvas/LevelElementsPanel"));
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

TEST_F(BackKeyTest, QuitEndsTheRunAndTheProgressIsThereAtTheNextLaunch) {
    Open(6);
    Tap(Menu + "Hud/HintButton");
    Tap(Menu + "HintPanel/OkButton");
    Press();
    Tap(LevelQuit + "/Card/QuitButton");
    EXPECT_TRUE(h.GetRuntime().QuitRequested());

    h.Relaunch();
    EXPECT_EQ(h.Prefs().GetInt(GameManager::LastLevelUnlockedKey), 6);
    EXPECT_EQ(h.Prefs().GetInt(GameManager::HintsLeftKey), 9);
}

// The intro asks too, and does not go on to the level behind the question.
TEST_F(BackKeyTest, TheIntroAsksAndWaitsForTheAnswer) {
    Launch();
    Press();
    ASSERT_TRUE(Active("/Canvas/QuitDialog/Panel"));
    h.StepSeconds(6);
    EXPECT_EQ(h.Scenes().ActiveSceneBuildIndex(), 0);
    Press();
    EXPECT_FALSE(Active("/Canvas/QuitDialog/Panel"));
    h.StepSeconds(1);
    EXPECT_GE(h.Scenes().ActiveSceneBuildIndex(), 1) << "with the question gone the intro hands over";
}

// The game executable with a play script: the back key, the question, a
// page closed by Escape, and "quit" ending the run before the script's end.
TEST(BackKeyScript, TheBackKeyAsksAndQuitEndsTheGame) {
    Engine::LevelRun run;
    ASSERT_TRUE(run.Play(3, "../flow/back_key.txt"));
    auto asked = run.Dump("asked.json");
    EXPECT_TRUE(Engine::Shows(asked, LevelQuit));
    auto stayed = run.Dump("stayed.json");
    EXPECT_FALSE(Engine::Shows(stayed, LevelQuit));
    EXPECT_TRUE(Engine::Shows(stayed, "/Canvas/LevelElementsPanel"));
    auto closed = run.Dump("closed.json");
    EXPECT_FALSE(Engine::Shows(closed, Menu + "OptionsPanel"));
    EXPECT_FALSE(Engine::Shows(closed, LevelQuit));
    auto quitting = run.Dump("quitting.json");
    EXPECT_TRUE(Engine::Shows(quitting, LevelQuit));
    EXPECT_EQ(Engine::IntPreference(quitting, GameManager::LastLevelUnlockedKey, 0), 3);
    EXPECT_FALSE(std::filesystem::exists(run.Folder() / "never.json")) << "the game ended at \"quit\"";
}

}  // namespace
}  // namespace Resources::Scripts::Managers
