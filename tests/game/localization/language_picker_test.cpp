// The language picker of the settings panel, in the real level scenes with
// the real menu prefab, on a content folder whose text files are the game's
// English and German ones and the small Turkish, Japanese and Arabic ones of
// tests/fixtures (Russian is left out, or damaged, as a case needs).
#include "game/localization/language_picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/launch_settings.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Localization {
namespace {

namespace fs = std::filesystem;

// The fixtures are found from the content folder: tests/ must stand beside it under the same
// parent.
fs::path FixturesDir() { return Engine::ContentDir().parent_path() / "tests" / "fixtures" / "Localization"; }
// Tests append an option's name to this path and then its part, as in "/Tr", "/De/Focus" or
// "/Ar/Label".
constexpr const char* Picker = "/Canvas/Menu/OptionsPanel/Languages";

class LanguagePickerTest : public ::testing::Test {
protected:
    LanguagePickerTest() {
        const fs::path root = _content.Path();
        // These four folders are links into the shipped content, so a Write below one of them
        // would change the shipped files themselves. Localization is built as a real folder of
        // copies, which the tests can add to and damage freely.
        for (const char* folder : {"scenes", "prefabs", "sprites", "audio"}) {
            fs::create_directory_symlink(Engine::ContentDir() / folder, root / folder);
        }
        for (const char* kind : {"Ui", "Questions"}) {
            fs::create_directories(root / "Localization" / kind);
            for (const char* code : {"en", "de"}) {
                const std::string file = std::string("language_") + code + ".json";
                fs::copy_file(Engine::ContentDir() / "Localization" / kind / file, root / "Localization" / kind / file);
            }
            // These come from the fixtures, so the Turkish, Japanese and Arabic texts the tests
            // expect must match the fixture files, not the shipped ones. Neither list names "ru",
            // which is why Russian is absent until a test writes it.
            for (const char* code : {"tr", "ja", "ar"}) {
                const std::string file = std::string("language_") + code + ".json";
                fs::copy_file(FixturesDir() / kind / file, root / "Localization" / kind / file);
            }
        }
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // when Write returns. It creates no folders: the parent of the path must already exist.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(_content.Path() / relative) << text; }

    // A launch straight into level 1 with the settings panel open.
    void OpenSettings(int level = 1) {
        ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
        // Scene 0 goes first because it brings up the language store, which the level's labels and
        // the picker then read.
        h.Scenes().LoadScene(0);
        h.Step();
        h.Scenes().LoadScene(level);
        h.Step(2);
        // A failed ASSERT here leaves only this helper; the test that called it carries on, so its
        // own checks can fail as well.
        ASSERT_TRUE(h.Tap("/Canvas/Menu/Hud/OptionsButton"));
        h.StepSeconds(0.6);
        ASSERT_TRUE(h.Find(Picker) && h.Find(Picker)->ActiveInHierarchy());
    }
    // A path without a label gives a text that names the path, so a failed comparison shows what
    // was missing instead of crashing on a null pointer.
    std::string TextAt(const std::string& path) {
        Engine::Text* text = h.Get<Engine::Text>(path);
        return text ? text->text : "<no label at " + path + ">";
    }
    // False for an object that does not exist as well as for a hidden one, so an EXPECT_FALSE on
    // it cannot tell the two apart.
    bool Active(const std::string& path) {
        Engine::SceneObject* o = h.Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Joins the names of the marked options, so one comparison also proves that no other is
    // marked: marks on both En and Tr would give "EnTr", and no mark gives an empty string.
    std::string Marked() {
        std::string marked;
        for (const char* option : {"En", "De", "Ru", "Tr", "Ja", "Ar"}) {
            if (Active(std::string(Picker) + "/" + option + "/Mark")) marked += option;
        }
        return marked;
    }
    // The key is only queued, and the frame that follows takes it, so one call is one press and
    // one frame. Two moves need two calls.
    void Key(Engine::Key key) {
        Engine::PointerInput::Install(h.GetRuntime()).QueueKey(key);
        h.Step();
    }
    // Without a store this is empty, so the comparison fails cleanly instead of reading through a
    // null pointer.
    std::string Language() { return LocalizationManager::Instance ? LocalizationManager::Instance->currentLanguage : ""; }

    // The folder is declared before the harness that takes its path, and so also outlives it. The
    // constructor body runs after both, so the files are filled in once the harness already
    // exists.
    Engine::ScratchFolder _content;
    Engine::Harness h{_content.Path()};
};

TEST_F(LanguagePickerTest, PickingALanguageRedrawsTheListedLabelsAndTheNextSceneComesUpInIt) {
    OpenSettings();
    EXPECT_EQ(TextAt("/Canvas/Menu/OptionsPanel/Header"), "Settings");
    EXPECT_EQ(Marked(), "En");
    EXPECT_FALSE(Active(std::string(Picker) + "/Ru")) << "a language the content lacks is not offered";
    EXPECT_EQ(TextAt(std::string(Picker) + "/Ar/Label"), "العربية") << "each language by its own name";
    // Read before the switch, to be compared after it.
    const std::string question = TextAt("/Canvas/LevelElementsPanel/Header/Question");

    ASSERT_TRUE(h.Tap(std::string(Picker) + "/Tr"));
    EXPECT_EQ(Language(), "tr");
    EXPECT_EQ(h.Prefs().GetString("language"), "tr") << "the choice is stored";
    EXPECT_EQ(Marked(), "Tr");
    EXPECT_EQ(TextAt("/Canvas/Menu/OptionsPanel/Header"), "Ayarlar") << "the open panel changes at once";
    EXPECT_EQ(TextAt("/Canvas/Menu/OptionsPanel/Card/MusicRow/Label"), "Müzik");
    EXPECT_EQ(TextAt("/Canvas/Menu/WrongAnswerPanel/Toast/Text"), "Olmadı! Bir daha düşün.") << "and every listed label";
    EXPECT_EQ(TextAt("/Canvas/LevelElementsPanel/Header/Question"), question)
        << "the question set when the scene started waits for the next scene";

    h.Scenes().LoadScene(2);
    h.Step(2);
    EXPECT_EQ(TextAt("/Canvas/LevelElementsPanel/Header/Caption"), "2. FİRARİ KOYUNLAR") << "cased by Turkish rules";
    EXPECT_NE(TextAt("/Canvas/LevelElementsPanel/Header/Question").find("Bir çiftçinin 17 koyunu var"), std::string::npos);
    EXPECT_EQ(TextAt("/Canvas/Menu/HintPanel/Caption/Text"), "İpucu") << "the menu fills its panels anew";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();

    // The stored preference and the content folder carry over to the new launch, while the scenes
    // start again from scene 0 in OpenSettings.
    h.Relaunch();
    OpenSettings();
    EXPECT_EQ(Language(), "tr") << "the next launch starts in the chosen language";
    EXPECT_EQ(Marked(), "Tr");
}

TEST_F(LanguagePickerTest, TheArrowKeysAndEnterChooseToo) {
    OpenSettings();
    ASSERT_EQ(Engine::EventSystem::CurrentSelected(), h.Find(std::string(Picker) + "/En"))
        << "the current language is selected when the row shows";
    Key(Engine::Key::Right);
    EXPECT_EQ(Engine::EventSystem::CurrentSelected(), h.Find(std::string(Picker) + "/De"));
    EXPECT_TRUE(Active(std::string(Picker) + "/De/Focus"));
    EXPECT_FALSE(Active(std::string(Picker) + "/En/Focus"));
    // Two rows of three: En De (Ru), Tr Ja Ar; Russian is hidden.
    struct Move {
        Engine::Key key;
        const char* to;
        const char* why;
    };
    // Each move starts where the one before ended, and the first starts on De, so the order of the
    // rows matters. Right from De passes the hidden Ru and goes on into the second row, to Tr. Up
    // from Ar would land on Ru, so the selection stays on Ar.
    const Move moves[] = {{Engine::Key::Right, "Tr", "the hidden Russian is passed"},
                          {Engine::Key::Up, "En", "up a row"},
                          {Engine::Key::Down, "Tr", "down a row"},
                          {Engine::Key::Right, "Ja", ""},
                          {Engine::Key::Right, "Ar", ""},
                          {Engine::Key::Right, "Ar", "the last stays last"},
                          {Engine::Key::Up, "Ar", "nothing shown straight above"},
                          {Engine::Key::Left, "Ja", ""},
                          {Engine::Key::Up, "De", ""}};
    for (const Move& m : moves) {
        Key(m.key);
        EXPECT_EQ(Engine::EventSystem::CurrentSelected(), h.Find(std::string(Picker) + "/" + m.to)) << m.to << ": " << m.why;
    }
    // The selection is on De by now while the language is still English. Only the Enter that
    // follows turns the selection into a choice.
    EXPECT_EQ(Language(), "en") << "moving chooses nothing";
    Key(Engine::Key::Enter);
    EXPECT_EQ(Language(), "de");
    EXPECT_EQ(h.Prefs().GetString("language"), "de");
    EXPECT_EQ(TextAt("/Canvas/Menu/OptionsPanel/Header"), "Einstellungen");
    EXPECT_EQ(Marked(), "De");
}

TEST_F(LanguagePickerTest, ADamagedLanguageFileKeepsTheCurrentLanguage) {
    // The text breaks off inside an item. The question file beside it is valid JSON, so the one
    // error expected below can only be about this file.
    Write("Localization/Ui/language_ru.json", R"({"items": [{"key": "key_ok_button", )");
    Write("Localization/Questions/language_ru.json", R"({"questions": []})");
    OpenSettings();
    // Arabic is chosen first so that keeping the current language can be told from falling back to
    // English.
    ASSERT_TRUE(h.Tap(std::string(Picker) + "/Ar"));
    ASSERT_EQ(Language(), "ar");
    // Drops what the launch and the Arabic choice logged, so the count of one below belongs to the
    // Russian tap alone.
    h.Logs().Clear();

    ASSERT_TRUE(Active(std::string(Picker) + "/Ru")) << "the files are there, so it is offered";
    ASSERT_TRUE(h.Tap(std::string(Picker) + "/Ru"));
    EXPECT_EQ(Language(), "ar");
    EXPECT_EQ(h.Prefs().GetString("language"), "ar") << "the damaged code is never stored";
    EXPECT_EQ(Marked(), "Ar");
    EXPECT_EQ(TextAt("/Canvas/Menu/OptionsPanel/Header"), "الإعدادات");
    ASSERT_EQ(h.Logs().ErrorLines().size(), 1u);
    EXPECT_NE(h.Logs().ErrorLines()[0].find("language_ru is not a JSON object"), std::string::npos)
        << h.Logs().ErrorLines()[0];
}

TEST_F(LanguagePickerTest, ALaunchWithALanguageShowsItAndStoresNothing) {
    h.Prefs().SetString("language", "de");
    // Both codes are set before OpenSettings loads the first scene, and they differ, so the test
    // shows which one wins: the launch setting "ja" decides what is shown, and the stored "de"
    // stays as it was.
    h.GetRuntime().SetService(std::make_shared<Engine::LaunchSettings>(Engine::LaunchSettings{"ja"}));
    OpenSettings();
    EXPECT_EQ(Language(), "ja");
    EXPECT_EQ(TextAt("/Canvas/Menu/OptionsPanel/Header"), "設定");
    EXPECT_EQ(Marked(), "Ja");
    EXPECT_EQ(h.Prefs().GetString("language"), "de") << "nothing is stored until the player picks";
    // A pick by the player is stored even in a launch that was given its language.
    ASSERT_TRUE(h.Tap(std::string(Picker) + "/Tr"));
    EXPECT_EQ(h.Prefs().GetString("language"), "tr");
}

}  // namespace
}  // namespace Resources::Scripts::Localization
