// What the player hears and sees of the real in-level menu: the shipped intro
// managers, a shipped level scene with its frame and menu, taps through the
// pointer path and the sounds they start on the silent backend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "game/managers/game_manager.h"
#include "game/managers/menu_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::SceneObject;

constexpr const char* Menu = "/Canvas/Menu";
constexpr const char* Grid = "/Canvas/Menu/LevelSelectPanel/ScrollView/Viewport/Grid";

class MenuFeelTest : public ::testing::Test {
protected:
    // As a launch with --level does: the intro's managers first, then the level.
    void Open(int level) {
        auto backend = std::make_unique<Engine::SilentAudioBackend>();
        silent = backend.get();
        Engine::AudioSystem::Install(h.GetRuntime(), std::move(backend));
        pointer = &Engine::PointerInput::Install(h.GetRuntime());
        ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
        h.Scenes().LoadScene(0);
        h.Scenes().LoadScene(level);
        h.Step(2);
        ASSERT_EQ(h.Scenes().ActiveSceneBuildIndex(), level);
    }
    std::string Path(const std::string& below) { return std::string(Menu) + "/" + below; }
    // The clip of the newest voice started since `before` starts, or "" when none started.
    std::string Started(int before) {
        if (silent->StartCount() == before || silent->Voices().empty()) return "";
        return silent->Voices().rbegin()->second.clip;
    }
    std::string TapAndListen(const std::string& path) {
        int before = silent->StartCount();
        EXPECT_TRUE(h.Tap(path));
        return Started(before);
    }
    bool Active(const std::string& path) {
        SceneObject* o = h.Find(path);
        return o && o->ActiveInHierarchy();
    }

    Engine::Harness h;
    Engine::SilentAudioBackend* silent = nullptr;
    Engine::PointerInput* pointer = nullptr;
};

// Every button of the menu, its dialogs and pages clicks first thing; the
// tiles' own buttons and locks make their sound in the level select.
TEST_F(MenuFeelTest, EveryControlOfTheMenuClicks) {
    Open(1);
    int buttons = 0;
    std::vector<std::string> silentButtons;
    h.Find(Menu)->Scene()->ForEachObject([&](SceneObject& o) {
        const std::string path = o.Path();
        if (path.rfind(Menu, 0) != 0 || path.find("/Grid/") != std::string::npos ||
            path.find("/TileTemplate") != std::string::npos) {
            return;
        }
        auto* button = o.GetComponent<Engine::Button>();
        if (!button) return;
        ++buttons;
        bool clicks = false;
        button->onClick.ForEachDataListener([&](Engine::DataListener& l) {
            clicks = clicks || (l.component == "SoundEffects" && l.operation == "PlayClickSound");
        });
        if (!clicks) silentButtons.push_back(path);
    });
    EXPECT_GT(buttons, 20);
    EXPECT_TRUE(silentButtons.empty()) << silentButtons.front();

    EXPECT_EQ(TapAndListen(Path("Hud/OptionsButton")), "sfx/click");
    h.StepSeconds(0.4);
    EXPECT_EQ(TapAndListen(Path("OptionsPanel/CloseButton")), "sfx/click");
    h.StepSeconds(0.4);
    EXPECT_EQ(TapAndListen(Path("Hud/HintButton")), "sfx/click");
    h.StepSeconds(0.4);
    EXPECT_EQ(TapAndListen(Path("HintPanel/OkButton")), "sfx/click");
}

TEST_F(MenuFeelTest, AFinishedLevelSoundsTheWin) {
    Open(3);
    int before = silent->StartCount();
    h.Get<MenuManager>(Menu)->ShowCorrectAnswerPanel();
    h.Step();
    EXPECT_EQ(Started(before), "sfx/win");
}

// The no-more-hints dialog closing: its "Watch video" takes no tap on the way
// out, and the dim backdrop fades with it instead of vanishing at once.
TEST_F(MenuFeelTest, AClosingDialogTakesNoTapsAndItsBackdropFadesWithIt) {
    h.Prefs().SetInt(GameManager::HintsLeftKey, 0);
    Open(2);
    EXPECT_TRUE(h.Tap(Path("Hud/HintButton")));
    h.StepSeconds(0.4);
    ASSERT_TRUE(Active(Path("NoMoreHintsPanel")));
    EXPECT_TRUE(h.Tap(Path("NoMoreHintsPanel/CloseButton")));
    h.Step(3);
    EXPECT_TRUE(Active(Path("BlackBackground"))) << "the backdrop goes with the dialog";
    float alpha = Engine::CanvasGroup::GroupAlpha(*h.Find(Path("BlackBackground")));
    EXPECT_LT(alpha, 1.0f);
    EXPECT_GT(alpha, 0.0f);
    EXPECT_TRUE(h.Tap(Path("NoMoreHintsPanel/WatchVideoButton")));
    h.StepSeconds(0.5);
    EXPECT_FALSE(Active(Path("NoMoreHintsPanel")));
    EXPECT_FALSE(Active(Path("BlackBackground")));
    EXPECT_FALSE(Active(Path("NoVideoAvailablePanel"))) << "the tap on the closing dialog asked for nothing";
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

// The grid at level 12: how far the player is, the right icon per level, a
// locked tile that shakes and says no, and a mouse wheel that scrolls.
TEST_F(MenuFeelTest, TheLevelSelectReadsRight) {
    h.Prefs().SetInt(GameManager::LastLevelUnlockedKey, 12);
    Open(12);
    EXPECT_TRUE(h.Tap(Path("Hud/LevelSelectButton")));
    h.StepSeconds(0.4);
    // Every scene of the list but the intro is a level.
    const std::string levels = std::to_string(h.Scenes().SceneCount() - 1);
    EXPECT_EQ(h.Get<Engine::Text>(Path("LevelSelectPanel/Progress/Value"))->text, "12 / " + levels);
    struct Icon {
        int level;
        const char* kind;
    };
    for (const Icon& i : {Icon{7, "Memory"}, Icon{8, "Arithmetic"}, Icon{10, "Memory"}, Icon{11, "Memory"},
                          Icon{12, "Geometry"}}) {
        const std::string tile = std::string(Grid) + "/Level" + (i.level < 10 ? "0" : "") + std::to_string(i.level);
        EXPECT_TRUE(Active(tile + "/Icons/" + i.kind)) << i.level;
    }

    SceneObject* locked = h.Find(std::string(Grid) + "/Level14");
    ASSERT_NE(locked, nullptr);
    const float before = h.Find(Grid)->Rect().anchoredPosition.y;
    pointer->QueueScroll(locked->Position().XY(), {0, -1});
    h.Step();
    EXPECT_GT(h.Find(Grid)->Rect().anchoredPosition.y, before) << "the wheel turned towards the player shows more";
    int starts = silent->StartCount();
    EXPECT_TRUE(h.Tap(std::string(Grid) + "/Level14/Lock/Cover"));
    h.Step(3);
    EXPECT_EQ(Started(starts), "sfx/lose");
    EXPECT_GT(std::fabs(locked->LocalEulerAngles().z), 0.5f) << "the locked tile shakes";
    EXPECT_FALSE(h.Scenes().LoadPending());
}

// Every level's question reads from the same edge, as its frame sets it.
TEST_F(MenuFeelTest, TheQuestionsOfAllLevelsShareOneAlignment) {
    Open(1);
    const Engine::TextAnchor first = h.Get<Engine::Text>("/Canvas/LevelElementsPanel/Header/Question")->alignment;
    for (int level = 2; level < h.Scenes().SceneCount(); ++level) {
        h.Scenes().LoadScene(level);
        h.Step();
        auto* question = h.Get<Engine::Text>("/Canvas/LevelElementsPanel/Header/Question");
        ASSERT_NE(question, nullptr) << level;
        EXPECT_EQ(question->alignment, first) << "level " << level;
    }
}

}  // namespace
}  // namespace Resources::Scripts::Managers
