// A small game on disk for the level-flow and menu tests: a content folder
// with a scene list (the intro and LevelCount tiny levels), the English text
// files (and the same again as Turkish), the mixer and the lose sound, and a fixture that launches it on the
// silent audio backend and an ad network whose loads never end (so no ad is
// ever ready). Each level scene carries the header, the explanation and the
// in-level menu with its panels at the child positions the menu relies on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/test_ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/text.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/menu_manager.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace Resources::Scripts::Managers {

constexpr int LevelCount = 52;  // past level 50, so its rating rule can be reached

// Decoys come first: the menu takes the first key that contains the text it
// looks for, except for the rating dialog's texts, whose keys must be equal.
constexpr const char* UiFile = R"({"items": [
  {"key": "key_level_select_caption", "value": "Levels"},
  {"key": "key_level_hint_caption", "value": "Hint"},
  {"key": "key_ok_button_wide", "value": "OK!"},
  {"key": "key_ok_button", "value": "OK"},
  {"key": "key_next_button", "value": "Next"},
  {"key": "key_level_skip_caption", "value": "Skip this level?"},
  {"key": "key_cancel_button", "value": "Cancel"},
  {"key": "key_rate_us_dialog_text_old", "value": "Old rating text"},
  {"key": "key_rate_us_dialog_text", "value": "Do you like the game?"},
  {"key": "key_rate_us_confirm_button_old", "value": "Old yes"},
  {"key": "key_rate_us_confirm_button", "value": "Rate"},
  {"key": "key_rate_us_decline_button", "value": "Later"},
  {"key": "key_no_more_hints_text", "value": "No hints left"},
  {"key": "key_no_more_hints_level_skip_text", "value": "A skip needs two hints"}]})";

constexpr const char* QuestionFile = R"({"questions": [
  {"id": "12", "caption": "three words here", "question": "Which one is Odd?", "hint_1": "Count the corners"},
  {"id": "12", "caption": "second entry", "question": "not this one", "hint_1": "not this one"},
  {"id": "tr", "caption": "istanbul", "question": "Nerede?", "hint_1": "ipucu"}]})";

constexpr const char* IntroScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "GameManager"}]},
  {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
  {"name": "AudioManager", "components": [{"type": "AudioManager", "loseSound": "sfx/lose"}],
   "children": [
     {"name": "Music", "components": [{"type": "AudioSource", "output": "Music"}]},
     {"name": "SoundFx", "components": [{"type": "AudioSource", "output": "SoundFX"}]}]},
  {"name": "Ads", "components": [{"type": "AdsManager"}]},
  {"name": "Start", "components": [{"type": "Initializer"}]},
  {"name": "Menu", "components": [{"type": "MenuManager", "hintsLeftText": "/Menu/HintsLeft", "hintPanel": "/Menu/HintPanel"}],
   "children": [
     {"name": "HintsLeft", "components": [{"type": "Text", "text": "intro"}]},
     {"name": "HintPanel", "children": [{"name": "Hint", "children": [{"name": "Text", "components": [{"type": "Text", "text": "intro hint"}]}]}]}]}]})";

// A text label under a panel: {"name": N, "components": [Text]}.
inline std::string Label(const std::string& name, const std::string& text = "scene text") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text", "text": ")" + text + R"("}]})";
}
// A child that holds one label as its child 0.
inline std::string Holder(const std::string& name) { return R"({"name": ")" + name + R"(", "children": [)" + Label("Text") + "]}"; }
// A panel opened by the menu: a growing Scaler; `closing` dialogs shrink back
// on the second run and deactivate themselves when it ends.
inline std::string Panel(const std::string& name, bool closing, const std::string& children,
                         const std::string& extraComponents = "") {
    std::string scaler = R"({"type": "Scaler", "scalePercent": 10, "transitionTime": 0.2)";
    if (closing) {
        scaler += R"(, "bouncingScale": true, "scaleEndedReverse": [{"target": "/Menu/)" + name +
                  R"(", "component": "SceneObject", "op": "SetActive", "arg": false}])";
    }
    scaler += "}";
    return R"({"name": ")" + name + R"(", "active": false, "components": [)" + scaler + extraComponents +
           R"(], "children": [)" + children + "]}";
}

inline std::string LevelScene(const std::string& levelNumber) {
    const std::string box = R"({"name": "Box", "children": [)" + Label("Title") + "," + Holder("Button") + "]}";
    return R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "LevelElementsPanel",
     "components": [{"type": "LevelManager", "levelNumber": ")" + levelNumber + R"(", "levelDescription": "/Canvas/LevelElementsPanel/Header"}],
     "children": [{"name": "Header", "children": [)" + Label("Caption", "scene caption") + "," + Label("Question", "scene question") + R"(]}]},
    {"name": "Explanation", "components": [{"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false}],
     "children": [{"name": "NextLevelButton", "components": [{"type": "Button"}]}]}]},
  {"name": "LevelEnd", "components": [{"type": "LevelEndInitializer"}]},
  {"name": "Menu",
   "components": [{"type": "MenuManager",
     "blackBackgroundPanel": "/Menu/BlackBackground", "optionsPanel": "/Menu/OptionsPanel",
     "levelSelectPanel": "/Menu/LevelSelectPanel", "wrongAnswerPanel": "/Menu/WrongAnswerPanel",
     "levelFinishPanel": "/Menu/LevelFinishPanel", "newLevelsComingSoonPanel": "/Menu/NewLevelsComingSoonPanel",
     "skipLevelPanel": "/Menu/SkipLevelPanel", "hintPanel": "/Menu/HintPanel", "noMoreHintsPanel": "/Menu/NoMoreHintsPanel",
     "hintsLeftText": "/Menu/Bar/HintsLeft", "livesText": "/Menu/Bar/Lives", "noMoreLivesPanel": "/Menu/NoMoreLivesPanel",
     "noVideoAvailablePanel": "/Menu/NoVideoAvailablePanel", "rateUsPanel": "/Menu/RateUsPanel"}],
   "children": [
    {"name": "Bar", "children": [)" + Label("HintsLeft") + "," + Label("Lives") + R"(,
      {"name": "HintButton", "components": [{"type": "Button"}]},
      {"name": "SkipButton", "components": [{"type": "Button"}]}]},
    {"name": "BlackBackground", "active": false},
    )" + Panel("OptionsPanel", false, R"(
      {"name": "MusicSlider", "components": [{"type": "Slider", "minValue": -40, "maxValue": 0,
        "onValueChanged": [{"target": "/Menu/OptionsPanel", "component": "SettingsManager", "op": "SetMusicVolume"}]}]},
      {"name": "SoundFxSlider", "components": [{"type": "Slider", "minValue": -40, "maxValue": 0,
        "onValueChanged": [{"target": "/Menu/OptionsPanel", "component": "SettingsManager", "op": "SetSoundFxVolume"}]}]})",
               R"(, {"type": "SettingsManager", "musicSlider": "/Menu/OptionsPanel/MusicSlider",
        "soundFxSlider": "/Menu/OptionsPanel/SoundFxSlider", "rateAppLink": "https://store.example/rate?id=7",
        "shareAppLink": "https://store.example/share", "moreApsLink": "https://store.example/more",
        "emailLink": "help@example.com", "privacyPolicyLink": "", "followUsLink": "https://social.example/follow"})") +
           "," + Panel("LevelSelectPanel", false, R"({"name": "Grid"},)" + Holder("Caption")) + R"(,
    {"name": "WrongAnswerPanel", "active": false, "components": [{"type": "Delayer", "delayTime": 1,
      "delayedAction": [{"target": "/Menu/WrongAnswerPanel", "component": "SceneObject", "op": "SetActive", "arg": false}]}]},
    )" + Panel("LevelFinishPanel", false, box) + "," + Panel("NewLevelsComingSoonPanel", false, box) + "," +
           Panel("SkipLevelPanel", true, R"({"name": "Icon"},)" + Holder("Caption") + "," + Holder("Ok") + "," + Holder("Cancel")) +
           "," + Panel("HintPanel", false, Holder("Hint") + "," + Holder("Caption") + "," + Holder("Ok")) + "," +
           Panel("NoMoreHintsPanel", true, R"({"name": "Box", "children": [{"name": "Icon"},)" + Label("Text") + "]}") + "," +
           Panel("NoMoreLivesPanel", true, R"({"name": "Box"})") + R"(,
    {"name": "NoVideoAvailablePanel", "active": false},
    )" + Panel("RateUsPanel", false, R"({"name": "Box", "children": [)" + Label("Title") + "," + Label("Text") + "]}," +
                                                Holder("Confirm") + "," + Holder("Decline")) + "]}]}";
}

// The content folder, written once per test.
class LevelContent {
public:
    // levelNumbers: the LevelManager id of a build index, when it is not the index itself.
    explicit LevelContent(const std::map<int, std::string>& levelNumbers = {}) {
        namespace fs = std::filesystem;
        const fs::path root = _dir.Path();
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "audio" / "sfx");
        fs::create_directories(root / "Localization" / "Ui");
        fs::create_directories(root / "Localization" / "Questions");
        fs::copy_file(Engine::ContentDir() / "audio" / "mixer.json", root / "audio" / "mixer.json");
        fs::copy_file(Engine::ContentDir() / "audio" / "sfx" / "lose.ogg", root / "audio" / "sfx" / "lose.ogg");
        Write("Localization/Ui/language_en.json", UiFile);
        Write("Localization/Questions/language_en.json", QuestionFile);
        // The same texts under the Turkish code: casing follows the code.
        Write("Localization/Ui/language_tr.json", UiFile);
        Write("Localization/Questions/language_tr.json", QuestionFile);
        Write("scenes/intro.json", IntroScene);
        std::string list = R"({"scenes": [{"name": "Intro", "file": "scenes/intro.json"})";
        for (int level = 1; level <= LevelCount; ++level) {
            const std::string file = "scenes/level_" + std::to_string(level) + ".json";
            auto id = levelNumbers.find(level);
            Write(file, LevelScene(id != levelNumbers.end() ? id->second : std::to_string(level)));
            list += R"(, {"name": "Level)" + std::to_string(level) + R"(", "file": ")" + file + R"("})";
        }
        Write("scenes/scene_list.json", list + "]}");
    }
    const std::filesystem::path& Path() const { return _dir.Path(); }

private:
    void Write(const std::string& relative, const std::string& text) { std::ofstream(_dir.Path() / relative) << text; }
    Engine::ScratchFolder _dir;
};

class LevelSceneTest : public ::testing::Test {
protected:
    explicit LevelSceneTest(const std::map<int, std::string>& levelNumbers = {}) : content(levelNumbers) {}

    // A launch: the intro is loaded and its singletons started; the preferences
    // are those the test stored before.
    void Launch() {
        Engine::AudioSystem::Install(h.GetRuntime(), std::make_unique<Engine::SilentAudioBackend>());
        Engine::TestAdSettings ads;
        ads.mode = Engine::TestAdSettings::Mode::Off;
        Engine::TestAdNetwork::Install(h.GetRuntime(), ads);
        ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
        h.Scenes().LoadScene(0);
        h.Step();
        ASSERT_NE(GameManager::Instance, nullptr);
    }
    void Relaunch() {
        h.Relaunch();
        Launch();
    }
    // Loads a level as the menu or the intro would, and runs its first frame.
    void Enter(int level) {
        h.Scenes().LoadScene(level);
        h.Step();
    }
    // What a button does: the call runs inside a frame, as the input phase
    // runs it, so a scene load waits for the end of that frame; the next frame
    // then starts the new scene.
    void Press(std::function<void()> call) {
        h.GetRuntime().Post(std::move(call));
        h.Step(2);
    }
    void LaunchInto(int level) {
        Launch();
        Enter(level);
    }

    GameManager& Game() { return *GameManager::Instance; }
    MenuManager& Menu() {
        MenuManager* menu = h.Get<MenuManager>("/Menu");
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    Ads::AdsManager& AdsOf() { return *Ads::AdsManager::Instance; }
    int Level() { return h.Scenes().ActiveSceneBuildIndex(); }
    std::string TextAt(const std::string& path) {
        Engine::Text* text = h.Get<Engine::Text>(path);
        return text != nullptr ? text->text : "<no label at " + path + ">";
    }
    bool Active(const std::string& path) {
        Engine::SceneObject* object = h.Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    int LoseSoundsPlaying() {
        int count = 0;
        for (const auto& voice : h.GetRuntime().Service<Engine::AudioSystem>()->Snapshot().voices) {
            count += voice.clip == "lose" && voice.oneShot ? 1 : 0;
        }
        return count;
    }

    LevelContent content;
    Engine::Harness h{content.Path()};
};

}  // namespace Resources::Scripts::Managers
