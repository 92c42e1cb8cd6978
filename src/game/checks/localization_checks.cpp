// The localization files and the audio mixer, against English and the levels.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/json_read.h"
#include "engine/audio/audio_mixer.h"
#include "game/checks/check_context.h"
#include "game/managers/audio_manager.h"

namespace Game::Checks {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The keys the in-level menu looks up itself (menu_manager.cpp); the labels'
// own keys come from the level pass.
const char* const MenuKeys[] = {
    "key_level_select_caption", "key_level_hint_caption",    "key_ok_button",
    "key_next_button",          "key_level_skip_caption",    "key_cancel_button",
    "key_rate_us_dialog_text",  "key_rate_us_confirm_button", "key_rate_us_decline_button",
    "key_no_more_hints_text",   "key_no_more_hints_level_skip_text",
};
// The members of a question entry a player sees: the header, the hint dialog, the explanation.
const char* const EntryTexts[] = {"caption", "question", "hint_1", "hint_2", "punch_line"};

// A file that cannot be opened and one that does not parse both come back as a discarded value,
// which is neither object nor array. Callers can therefore test the type alone; FindLanguages uses
// fs::exists to tell the two cases apart.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Json(Json::value_t::discarded);
    std::stringstream ss;
    ss << in.rdbuf();
    Json parsed;
    if (!Engine::JsonRead::Parse(ss.str(), parsed)) return Json(Json::value_t::discarded);
    return parsed;
}

// Calls fn(code) for every "ChangeLanguage" listener's argument in a JSON tree.
template <typename Fn>
void ForEachLanguageArgument(const Json& j, Fn&& fn) {
    if (j.is_object()) {
        // The value's type is tested before it is compared or read, because get on a non-string
        // would throw. {"op": "ChangeLanguage", "arg": "de"} calls fn with "de"; without a string
        // "arg" the object is passed over.
        if (j.value("op", Json()).is_string() && j["op"] == "ChangeLanguage" && j.contains("arg") && j["arg"].is_string()) {
            fn(j["arg"].get<std::string>());
        }
        // The search goes on inside an object that matched, so nested listeners are found too. A
        // discarded value takes neither branch and ends the recursion.
        for (const auto& [key, value] : j.items()) ForEachLanguageArgument(value, fn);
    } else if (j.is_array()) {
        for (const auto& value : j) ForEachLanguageArgument(value, fn);
    }
}

// "language_" is nine characters long, so "language_de.json" gives "de". Any other name gives an
// empty string, and so does "language_.json"; the caller ignores both.
std::string CodeOf(const fs::path& file) {
    std::string stem = file.stem().string();
    return stem.starts_with("language_") && file.extension() == ".json" ? stem.substr(9) : std::string();
}

// key -> value of a user-interface file, first entry wins as in the game; faults for bad entries.
std::map<std::string, Json> UiItems(const CheckContext& c, const LanguageFiles& files) {
    std::map<std::string, Json> items;
    const Json& j = files.uiJson;
    // The empty map stands for a file of the wrong shape, which FindLanguages has already
    // reported.
    if (!j.is_object() || !j.contains("items") || !j["items"].is_array()) return items;
    for (std::size_t i = 0; i < j["items"].size(); ++i) {
        const Json& item = j["items"][i];
        // A missing member defaults to null, so one is_string test covers both an absent member
        // and one of the wrong type.
        if (!item.is_object() || !item.value("key", Json()).is_string() || !item.value("value", Json()).is_string()) {
            c.Fault(files.ui + ": item " + std::to_string(i) + " needs the strings \"key\" and \"value\"");
            continue;
        }
        // The whole item is kept, not just its value, because Marked needs to see the untranslated
        // member as well.
        items.emplace(item["key"].get<std::string>(), item);
    }
    return items;
}

// Works like UiItems, with the entry's id as the key and the first entry winning. An entry without
// a string id is dropped, since nothing could look it up.
std::map<std::string, Json> QuestionEntries(const CheckContext& c, const LanguageFiles& files) {
    std::map<std::string, Json> entries;
    const Json& j = files.questionsJson;
    if (!j.is_object() || !j.contains("questions") || !j["questions"].is_array()) return entries;
    for (std::size_t i = 0; i < j["questions"].size(); ++i) {
        const Json& entry = j["questions"][i];
        if (!entry.is_object() || !entry.value("id", Json()).is_string()) {
            c.Fault(files.questions + ": entry " + std::to_string(i) + " needs a string \"id\"");
            continue;
        }
        for (const auto& [member, value] : entry.items()) {
            // A member of the wrong type is reported but the entry is kept. Text then reads that
            // member as empty, so a level's "hint_1": 5 also brings the fault that the entry has
            // no hint_1.
            if (member != UntranslatedMark && !value.is_string()) {
                c.Fault(files.questions + ": entry \"" + entry["id"].get<std::string>() + "\": \"" + member + "\" must be a string");
            }
        }
        entries.emplace(entry["id"].get<std::string>(), entry);
    }
    return entries;
}

// Anything but an explicit false counts as a mark: true, a number or a string alike.
bool Marked(const Json& entry) { return entry.contains(UntranslatedMark) && entry[UntranslatedMark] != false; }

// Absent, non-string and empty members all come back as an empty string, so callers need only one
// test.
std::string Text(const Json& entry, const char* member) {
    return entry.contains(member) && entry[member].is_string() ? entry[member].get<std::string>() : std::string();
}

}  // namespace

// Collects codes from file names and scene data into a set, which removes duplicates, then reads
// both files of each code. English is put in from the start, so it gets an entry even when neither
// of its files exists.
void FindLanguages(CheckContext& c) {
    const fs::path& root = c.input.root;
    std::set<std::string> codes{English};
    for (const char* folder : {"Localization/Ui", "Localization/Questions"}) {
        std::error_code ec;
        // With an error code the test returns false for a missing folder instead of throwing, and
        // the folder is skipped.
        if (!fs::is_directory(root / folder, ec)) continue;
        for (const auto& e : fs::directory_iterator(root / folder, ec)) {
            if (std::string code = CodeOf(e.path()); !code.empty()) codes.insert(code);
        }
    }
    std::map<std::string, std::string> selectedBy;  // code -> the file whose data selects it
    std::vector<fs::path> sceneFiles;
    for (const char* folder : {"scenes", "prefabs"}) {
        std::error_code ec;
        if (!fs::is_directory(root / folder, ec)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder, ec)) {
            if (e.path().extension() == ".json") sceneFiles.push_back(e.path());
        }
    }
    for (const fs::path& file : sceneFiles) {
        ForEachLanguageArgument(ReadJson(file), [&](const std::string& code) {
            // emplace keeps the first file that selects the code, and that is the one the message
            // names.
            selectedBy.emplace(code, fs::relative(file, root).string());
            codes.insert(code);
        });
    }
    for (const std::string& code : codes) {
        LanguageFiles files;
        files.ui = "Localization/Ui/language_" + code + ".json";
        files.questions = "Localization/Questions/language_" + code + ".json";
        files.uiJson = ReadJson(root / files.ui);
        files.questionsJson = ReadJson(root / files.questions);
        // The reasons are tried in order: scene data that selects the code, then English, then the
        // other file. The last one holds because a code that is neither selected nor English can
        // only have come from a file name: "de" with only a Ui file gets this reason for its
        // missing Questions file.
        std::string why = selectedBy.contains(code) ? selectedBy[code] + " lets the player choose \"" + code + "\""
                          : code == English         ? "English is the language every player starts with"
                                                    : "the other file of \"" + code + "\" exists";
        for (auto [name, json, member] : {std::tuple{&files.ui, &files.uiJson, "items"},
                                          std::tuple{&files.questions, &files.questionsJson, "questions"}}) {
            if (!fs::exists(root / *name)) {
                c.Fault(*name + ": missing, but " + why);
            } else if (!json->is_object() || !json->contains(member) || !(*json)[member].is_array()) {
                c.Fault(*name + ": expected {\"" + std::string(member) + "\": [...]}");
            }
        }
        // The loop above points into files, so the move has to come after it.
        c.languages.emplace(code, std::move(files));
    }
}

// Compares each language with the English entries, the keys the game needs and the levels found.
// English runs through the same loop but skips the comparisons with itself.
void CheckLocalization(const CheckContext& c) {
    auto english = c.languages.find(English);
    if (english == c.languages.end()) return;
    // English is parsed once and reused in the loop below; a second call would report its bad
    // entries twice.
    std::map<std::string, Json> englishUi = UiItems(c, english->second);
    std::map<std::string, Json> englishQuestions = QuestionEntries(c, english->second);
    std::set<std::string> required(std::begin(MenuKeys), std::end(MenuKeys));
    for (const auto& [key, where] : c.labelKeys) required.insert(key);

    for (const auto& [code, files] : c.languages) {
        bool isEnglish = code == English;
        std::map<std::string, Json> ui = isEnglish ? englishUi : UiItems(c, files);
        std::map<std::string, Json> questions = isEnglish ? englishQuestions : QuestionEntries(c, files);
        // A missing or unparsable file already has its fault, and going on would add one for every
        // required key.
        if (files.uiJson.is_object()) {
            for (const std::string& key : required) {
                if (ui.contains(key)) continue;
                // A key that a label uses names the object showing it, even if the in-level menu
                // needs that key too.
                auto used = c.labelKeys.find(key);
                c.Fault(files.ui + ": no \"" + key + "\", which " +
                        (used != c.labelKeys.end() ? used->second + " shows" : std::string("the in-level menu shows")));
            }
            for (const auto& [key, item] : ui) {
                // A required key that English lacks is reported against the English file by the
                // loop above, so it is not called a stray here.
                if (!isEnglish && !englishUi.contains(key) && !required.contains(key)) {
                    c.Fault(files.ui + ": \"" + key + "\" is not in the English file (a typo, or a key English lacks?)");
                }
                if (Text(item, "value").empty()) c.Fault(files.ui + ": \"" + key + "\" is empty");
                if (Marked(item)) c.Fault(files.ui + ": \"" + key + "\" is still marked untranslated");
            }
            if (!isEnglish) {
                for (const auto& [key, item] : englishUi) {
                    // Required keys are left out because their absence was reported above.
                    if (!ui.contains(key) && !required.contains(key)) c.Fault(files.ui + ": \"" + key + "\" is missing (English has it)");
                }
            }
        }
        if (!files.questionsJson.is_object()) continue;
        std::set<std::string> levelIds;
        for (const LevelFacts& level : c.levels) {
            // CheckParts reports a level without a number, and there is no id to look up.
            if (level.levelNumber.empty()) continue;
            levelIds.insert(level.levelNumber);
            auto entry = questions.find(level.levelNumber);
            if (entry == questions.end()) {
                c.Fault(files.questions + ": no entry \"" + level.levelNumber + "\" for " + level.name + " (" + level.file +
                        "): its caption, question, hints and explanation");
                // One fault covers the missing entry; without this the texts below would be read
                // from an entry that does not exist.
                continue;
            }
            for (const char* member : EntryTexts) {
                if (Text(entry->second, member).empty()) {
                    c.Fault(files.questions + ": entry \"" + level.levelNumber + "\" (" + level.name + ") has no " + member);
                }
            }
        }
        for (const auto& [id, entry] : questions) {
            if (Marked(entry)) c.Fault(files.questions + ": entry \"" + id + "\" is still marked untranslated");
            if (!isEnglish && !englishQuestions.contains(id)) {
                c.Fault(files.questions + ": entry \"" + id + "\" is not in the English file");
            }
        }
        if (!isEnglish) {
            for (const auto& [id, entry] : englishQuestions) {
                // An id that belongs to a level was reported in the level loop. If English has
                // "12" and no level uses it, a language without "12" is reported only here.
                if (!questions.contains(id) && !levelIds.contains(id)) {
                    c.Fault(files.questions + ": entry \"" + id + "\" is missing (English has it)");
                }
            }
        }
    }
}

// Checks that the mixer exists, loads and exposes both volume parameters.
void CheckAudio(const CheckContext& c) {
    const std::string file = "audio/mixer.json";
    if (!fs::exists(c.input.root / file)) {
        c.Fault(file + ": missing; the music and sound volumes are set through it");
        return;
    }
    auto mixer = Engine::AudioMixer::Load(*c.input.assets);
    if (!mixer) return;  // the mixer logged why, which is a fault of its own
    using Resources::Scripts::Managers::AudioManager;
    for (const char* parameter : {AudioManager::MusicVolumeParameter, AudioManager::SoundFxVolumeParameter}) {
        float decibels = 0;
        // Only the success of the lookup counts; the value read into decibels is not used.
        if (!mixer->GetFloat(parameter, decibels)) {
            c.Fault(file + ": no group exposes \"" + std::string(parameter) + "\", which the volume settings set");
        }
    }
}

}  // namespace Game::Checks
