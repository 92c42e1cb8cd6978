/*
 * Pins down how the language store loads, looks up and switches its texts, and checks the language
 * files the game ships. One fixture writes small hand-made files into a scratch content folder, to
 * try repeats, cut-off JSON and a missing partner file; the other runs on the real content. In
 * both, Launch loads a scene that holds just a LocalizationManager and hands back its static
 * Instance. The tests then judge it by its lookups, the stored "language" preference and the
 * logged error lines. After a Relaunch they call Launch again and use the new store it returns.
 */
#include "game/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/localization/localized_text.h"
#include "support/harness.h"

namespace {

using Engine::Harness;
using Engine::ScratchFolder;

// The smallest scene that brings up a store. Both fixtures launch with it, and loading it a second
// time puts a rival store beside the first.
constexpr const char* StoreScene = R"({"objects": [{"name": "Localization", "components": [{"type": "LocalizationManager"}]}]})";

// An output stream creates no folders, so the parents are made first; folders that already exist
// are no error. An existing file is replaced.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A content folder of hand-made language files, for the cases the shipped files must never show.
class LocalizationFilesTest : public ::testing::Test {
protected:
    LocalizationFilesTest() {
        // English carries the oddities a lookup must stand: a repeated key and a repeated id whose
        // later entries differ from the first, an empty value, and entries with absent or unknown
        // members.
        WriteUi("en", R"({"items": [
            {"key": "key_ok_button", "value": "OK"},
            {"key": "key_ok_button", "value": "second OK"},
            {"key": "key_empty", "value": ""}]})");
        WriteQuestions("en", R"({"questions": [{"id": "1", "caption": "first", "question": "q"},
                                               {"id": "1", "caption": "second"},
                                               {"id": "2", "caption": "c", "hint_2": "", "punch_line": "p", "extra": 3}]})");
        // German has a different value for the same key, so a lookup shows which language is
        // loaded.
        WriteUi("de", R"({"items": [{"key": "key_ok_button", "value": "Gut"}]})");
        WriteQuestions("de", R"({"questions": []})");
        // Valid but without entries: this language loads, and then no key has a text.
        WriteUi("none", R"({"items": []})");
        WriteQuestions("none", R"({"questions": []})");
        // The user-interface text stops in the middle of an item, so it does not parse.
        WriteUi("broken", R"({"items": [{"key": "key_ok_button", )");
        WriteQuestions("broken", R"({"questions": []})");
        // This one parses, but its top level is an array where an object is expected.
        WriteUi("array", R"([{"key": "key_ok_button", "value": "?"}])");
        WriteQuestions("array", R"({"questions": []})");
        // No question file is written for this code, so a load gets past the first file and fails
        // on the second.
        WriteUi("halfway", R"({"items": [{"key": "key_ok_button", "value": "Halb"}]})");
    }
    // The code goes into the file name unchanged: "de" becomes language_de.json, under Ui here and
    // under Questions in the next helper.
    void WriteUi(const std::string& code, const std::string& text) {
        WriteFile(_content.Path() / "Localization/Ui" / ("language_" + code + ".json"), text);
    }
    void WriteQuestions(const std::string& code, const std::string& text) {
        WriteFile(_content.Path() / "Localization/Questions" / ("language_" + code + ".json"), text);
    }
    // Checks with EXPECT because ASSERT works only in functions that return void. A preference
    // meant to steer the start has to be set before this call.
    LocalizationManager& Launch() {
        h.LoadText(StoreScene, "Intro", 0);
        EXPECT_NE(LocalizationManager::Instance, nullptr);
        return *LocalizationManager::Instance;
    }

    // Declared before the harness, so the folder exists when its path is taken and is removed only
    // after the harness is gone.
    ScratchFolder _content;
    Harness h{_content.Path()};
};

TEST_F(LocalizationFilesTest, LookupsAreExactAndTheFirstEntryWins) {
    LocalizationManager& store = Launch();
    EXPECT_EQ(store.GetLocalizedValue("key_ok_button"), "OK") << "the first of a repeated key";
    EXPECT_EQ(store.GetLocalizedValue("Key_OK_button"), "Localized text not found");
    EXPECT_EQ(store.GetLocalizedValue("key_ok"), "Localized text not found") << "no prefix match";
    EXPECT_EQ(store.GetLocalizedValue("key_missing"), "Localized text not found");
    EXPECT_EQ(store.GetLocalizedValue("key_empty"), "") << "an empty text is a text";
    // Two entries for key_ok_button and one for key_empty make three. Only the lookup settles on
    // the first; the loaded record is not thinned out.
    ASSERT_EQ(store.loadedUiData.items.size(), 3u) << "the record keeps every entry, repeats too";
    ASSERT_NE(store.FindQuestion("1"), nullptr);
    EXPECT_EQ(store.FindQuestion("1")->caption, "first");
    EXPECT_EQ(store.FindQuestion("2")->punch_line, "p");
    EXPECT_EQ(store.FindQuestion("3"), nullptr);
    // Ids are compared as text, so "01" is not level "1" although the numbers are equal.
    EXPECT_EQ(store.FindQuestion("01"), nullptr);
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << "unknown and empty members are no fault";
}

TEST_F(LocalizationFilesTest, ALanguageThatCannotLoadKeepsTheLoadedOne) {
    struct Case {
        const char* code;
        const char* fault;
    };
    // The user-interface file is tried before the question file: "fr" has neither, yet the single
    // error names the Ui one. The code is put into the path as it stands, so "../de" looks below a
    // folder called "language_..", which does not exist, and does not reach the German file.
    const Case cases[] = {
        {"fr", "Localization/Ui/language_fr is missing"},
        {"broken", "Localization/Ui/language_broken is not a JSON object"},
        {"array", "Localization/Ui/language_array is not a JSON object"},
        {"halfway", "Localization/Questions/language_halfway is missing"},
        {"", "Localization/Ui/language_ is missing"},
        {"../de", "Localization/Ui/language_../de is missing"},
    };
    LocalizationManager& store = Launch();
    // German is loaded first, so keeping the loaded language differs from falling back to English.
    store.ChangeLanguage("de");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Cleared in every round, so the count of one covers this case alone.
        h.Logs().Clear();
        store.ChangeLanguage(c.code);
        ASSERT_EQ(h.Logs().ErrorLines().size(), 1u);
        EXPECT_NE(h.Logs().ErrorLines()[0].find(c.fault), std::string::npos) << h.Logs().ErrorLines()[0];
        EXPECT_NE(h.Logs().ErrorLines()[0].find("keeping \"de\""), std::string::npos) << h.Logs().ErrorLines()[0];
        EXPECT_EQ(store.currentLanguage, "de");
        // The "halfway" case matters most here: its user-interface file is good and says "Halb",
        // yet the answer must stay "Gut". A load may replace the texts only once both files have
        // been read.
        EXPECT_EQ(store.GetLocalizedValue("key_ok_button"), "Gut");
        EXPECT_EQ(h.Prefs().GetString("language"), "de") << "the bad code is never stored";
    }
}

TEST_F(LocalizationFilesTest, AStoredCodeThatCannotLoadFallsBackToEnglishAtLaunch) {
    // Set before Launch, because the store picks its language while it starts.
    h.Prefs().SetString("language", "broken");
    LocalizationManager& store = Launch();
    EXPECT_EQ(store.currentLanguage, "en");
    EXPECT_EQ(store.GetLocalizedValue("key_ok_button"), "OK");
    EXPECT_EQ(h.Prefs().GetString("language"), "en") << "the next launch does not trip over it again";
    // The one line is for the stored code; the English load that follows adds none.
    EXPECT_EQ(h.Logs().ErrorLines().size(), 1u);
}

TEST_F(LocalizationFilesTest, LabelsShowTheirKeysTextAndOnlyListedOnesFollowALanguageChange) {
    // Only /Listed is in the store's _localizedTexts. /Unlisted puts LocalizedText before Text,
    // the reverse of the others, and /Missing asks for a key that no file has.
    h.LoadText(R"({"objects": [
      {"name": "Localization", "components": [{"type": "LocalizationManager", "_localizedTexts": ["/Listed"]}]},
      {"name": "Listed", "components": [{"type": "Text"}, {"type": "LocalizedText", "key": "key_ok_button"}]},
      {"name": "Unlisted", "components": [{"type": "LocalizedText", "key": "key_ok_button"}, {"type": "Text"}]},
      {"name": "Missing", "components": [{"type": "Text", "text": "scene text"}, {"type": "LocalizedText", "key": "nope"}]}
    ]})", "Intro", 0);
    auto label = [&](const char* path) { return h.Get<Engine::Text>(path)->text; };
    EXPECT_EQ(label("/Listed"), "OK");
    EXPECT_EQ(label("/Unlisted"), "OK") << "the label is found whatever the component order";
    // The marker replaces the text the scene gave the label, so a wrong key shows up on screen.
    EXPECT_EQ(label("/Missing"), "Localized text not found");
    LocalizationManager::Instance->ChangeLanguage("de");
    EXPECT_EQ(label("/Listed"), "Gut");
    EXPECT_EQ(label("/Unlisted"), "OK") << "other labels wait for the next scene load";
    // Unlike a language that fails to load, "none" does load, so it takes the place of German.
    LocalizationManager::Instance->ChangeLanguage("none");
    EXPECT_EQ(label("/Listed"), "Localized text not found") << "an empty file leaves every key without a text";
}

TEST_F(LocalizationFilesTest, ALaterStoreRemovesItselfAndTheFirstKeepsItsLanguage) {
    LocalizationManager& first = Launch();
    first.ChangeLanguage("de");
    // The second scene brings its own store while the first one, created by the earlier scene, is
    // still alive.
    h.LoadText(StoreScene, "Level", 1);
    // A frame runs before the stores are counted, so a removal held back until the end of the
    // frame is done by then.
    h.Step();
    // Compares addresses: it must be the very same object, not a new store that happens to have
    // loaded German too.
    EXPECT_EQ(LocalizationManager::Instance, &first);
    EXPECT_EQ(h.Scenes().FindObjectsOfType<LocalizationManager>().size(), 1u);
    EXPECT_EQ(first.currentLanguage, "de");
}

// The shipped files and the real content folder.
class ShippedLanguagesTest : public ::testing::Test {
protected:
    LocalizationManager& Launch() {
        h.LoadText(StoreScene, "Intro", 0);
        EXPECT_NE(LocalizationManager::Instance, nullptr);
        return *LocalizationManager::Instance;
    }
    Harness h;
};

TEST_F(ShippedLanguagesTest, FirstLaunchLoadsEnglishAndALanguageChangeSurvivesARelaunch) {
    LocalizationManager& store = Launch();
    EXPECT_EQ(store.currentLanguage, "en");
    // The first launch stores its language itself, before the player has chosen one.
    EXPECT_EQ(h.Prefs().GetString("language"), "en");
    EXPECT_EQ(store.GetLocalizedValue("key_next_button"), "Next");
    store.ChangeLanguage("de");
    h.Relaunch();
    // The new launch has its own store, so the checks go through this reference and no longer
    // through the earlier one.
    LocalizationManager& again = Launch();
    EXPECT_EQ(again.currentLanguage, "de");
    EXPECT_EQ(again.GetLocalizedValue("key_next_button"), "Weiter");
    ASSERT_NE(again.FindQuestion("1"), nullptr);
    EXPECT_EQ(again.FindQuestion("1")->caption, "zähl die monate");
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

TEST_F(ShippedLanguagesTest, EachNewLanguageCanBeChosenAndComesBackAtTheNextLaunch) {
    struct Chosen {
        const char* code;
        const char* next;
        const char* caption;
    };
    for (const Chosen& c : {Chosen{"ru", "Дальше", "считаем месяцы"}, Chosen{"tr", "Devam", "ayları say"},
                            Chosen{"ja", "次へ", "月をかぞえよう"}, Chosen{"ar", "التالي", "عُدّ الشهور"}}) {
        SCOPED_TRACE(c.code);
        Launch().ChangeLanguage(c.code);
        EXPECT_EQ(h.Prefs().GetString("language"), c.code);
        h.Relaunch();
        LocalizationManager& again = Launch();
        EXPECT_EQ(again.currentLanguage, c.code);
        EXPECT_EQ(again.GetLocalizedValue("key_next_button"), c.next);
        ASSERT_NE(again.FindQuestion("1"), nullptr);
        EXPECT_EQ(again.FindQuestion("1")->caption, c.caption);
        // Ends the launch before the next round. Without it the next Launch would load a second
        // store beside the running one, which is the case of another test.
        h.Relaunch();
    }
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

// The codes of the languages the content ships: every pair of files under
// Localization/ (a user-interface file without its question file is a fault).
std::vector<std::string> ShippedCodes() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::ContentDir() / "Localization/Ui")) {
        std::string name = entry.path().stem().string();
        // The prefix "language_" is nine characters long, so the stem "language_de" leaves "de".
        // Files with other names are passed over.
        if (name.rfind("language_", 0) == 0) codes.push_back(name.substr(9));
    }
    // A directory is listed in no fixed order, so the codes are sorted to be comparable with a
    // fixed list.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Opened as binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, so the caller checks first that it exists.
std::string RawFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ShippedLanguagesTest, TheSixLanguagesShipAndEveryFileIsPlainUtf8) {
    std::vector<std::string> codes = ShippedCodes();
    EXPECT_EQ(codes, (std::vector<std::string>{"ar", "de", "en", "ja", "ru", "tr"}));
    for (const std::string& code : codes) {
        for (const char* kind : {"Ui", "Questions"}) {
            SCOPED_TRACE(std::string(kind) + " " + code);
            std::filesystem::path file = Engine::ContentDir() / "Localization" / kind / ("language_" + code + ".json");
            ASSERT_TRUE(std::filesystem::exists(file));
            std::string raw = RawFile(file);
            // With position 0, rfind can match only at the very start, so the result is 0 just
            // when the file begins with the mark. The check stands apart because the JSON parser
            // skips a leading mark and would accept the file.
            EXPECT_NE(raw.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte order mark";
            // The JSON reader rejects malformed UTF-8 in strings, so a parse is the encoding check.
            EXPECT_TRUE(nlohmann::json::accept(raw));
        }
    }
}

TEST_F(ShippedLanguagesTest, EveryLanguageHoldsEveryKeyOfEnglishAndEveryLevel) {
    // The menu takes the first item whose key contains the wanted one, so each
    // wanted key must also be the first such item.
    const std::vector<std::string> menuKeys = {
        "key_level_select_caption", "key_level_hint_caption",     "key_ok_button",
        "key_next_button",          "key_level_skip_caption",     "key_cancel_button",
        "key_rate_us_dialog_text",  "key_rate_us_confirm_button", "key_rate_us_decline_button",
        "key_no_more_hints_text",   "key_no_more_hints_level_skip_text"};
    LocalizationManager& store = Launch();
    // The English keys and ids are copied out before the loop, because each load replaces the
    // store's records.
    std::vector<std::string> englishKeys;
    for (const auto& item : store.loadedUiData.items) englishKeys.push_back(item.key);
    std::vector<std::string> englishIds;
    for (const auto& entry : store.loadedQuestionsData.questions) englishIds.push_back(entry.id);
    // One entry per level of the list (the intro is the list's only other scene).
    std::ifstream listFile(Engine::ContentDir() / "scenes/scene_list.json");
    const std::size_t listed = nlohmann::json::parse(listFile)["scenes"].size() - 1;
    ASSERT_EQ(englishIds.size(), listed);

    for (const std::string& code : ShippedCodes()) {
        SCOPED_TRACE(code);
        // Stops the test on a failed load: the store would still hold the language before, and the
        // checks below would pass or fail on the wrong texts.
        ASSERT_TRUE(store.LoadLocalizedText(code));
        EXPECT_EQ(store.currentLanguage, code);
        std::vector<std::string> keys;
        for (const auto& item : store.loadedUiData.items) {
            keys.push_back(item.key);
            EXPECT_FALSE(item.value.empty()) << item.key;
        }
        // Compares order as well as content, so a key moved in one file fails just like a missing
        // one.
        EXPECT_EQ(keys, englishKeys) << "the languages carry the same keys in the same order";
        for (const std::string& wanted : menuKeys) {
            // Repeats the menu's search by substring. If an item "old_key_ok_button" stood before
            // "key_ok_button", the search would stop at it and the comparison below would fail.
            auto first = std::find_if(keys.begin(), keys.end(),
                                      [&](const std::string& k) { return k.find(wanted) != std::string::npos; });
            ASSERT_NE(first, keys.end()) << wanted;
            EXPECT_EQ(*first, wanted);
        }
        std::vector<std::string> ids;
        for (const auto& entry : store.loadedQuestionsData.questions) {
            ids.push_back(entry.id);
            SCOPED_TRACE("level " + entry.id);
            // The list holds the addresses of the five texts, so one loop checks them all without
            // copying.
            for (const std::string* field : {&entry.caption, &entry.question, &entry.hint_1, &entry.hint_2,
                                             &entry.punch_line}) {
                EXPECT_FALSE(field->empty());
            }
        }
        EXPECT_EQ(ids, englishIds) << "one entry per level, in the same order";
    }
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

}  // namespace
