/*
 * Loads the two text files of a language, keeps their records and serves texts and question
 * entries from them. Both OnCreate and ChangeLanguage end in Load, which replaces the current
 * language only when both files could be read. The store flag separates a language shown for one
 * run from one that is written to the preferences. Look-ups read whatever the last successful Load
 * left behind.
 */
#include "game/localization/localization_manager.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/assets/assets.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/launch_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/localization/localized_text.h"

using Resources::Scripts::Localization::LocalizationItemsUi;

LocalizationManager* LocalizationManager::Instance = nullptr;

namespace {

// The language code completes the address: "en" gives "Localization/Ui/language_en".
// LanguagePicker::Shipped spells out the same addresses, so they must change together.
constexpr const char* UiFilePrefix = "Localization/Ui/language_";
constexpr const char* QuestionFilePrefix = "Localization/Questions/language_";

// One text file read into its record; a reason in *fault when it cannot be.
template <typename Record>
std::optional<Record> ReadTextFile(const Engine::Assets* assets, const std::string& address, std::string* fault) {
    // Having no assets at all is reported like a missing file.
    std::optional<std::string> text = assets ? assets->LoadText(address) : std::nullopt;
    if (!text) {
        *fault = address + " is missing";
        return std::nullopt;
    }
    std::string notes;
    std::optional<Record> record = Engine::ReadJsonRecord<Record>(*text, &notes);
    if (!record) {
        *fault = address + " is not a JSON object (" + notes + ")";
        return std::nullopt;
    }
    // A value of the wrong type costs that value only; the file still loads.
    if (!notes.empty()) Engine::Log::Error("Localization: " + address + ": " + notes);
    return record;
}

}  // namespace

void LocalizationManager::Bind(Engine::ClassBinder<LocalizationManager>& b) {
    b.Field("_localizedTexts", &LocalizationManager::_localizedTexts)
        .Operation("ChangeLanguage", &LocalizationManager::ChangeLanguage);
}

void LocalizationManager::OnCreate() {
    if (!ClaimPersistentInstance(Instance)) return;

    // A language asked for on the command line is shown for this run only;
    // when it cannot load, the stored one is.
    const auto* launch = Object()->Scene()->GetRuntime().Service<Engine::LaunchSettings>();
    if (launch && !launch->language.empty() && Load(launch->language, false)) return;

    Engine::Preferences* prefs = Object()->Scene()->GetRuntime().GetPreferences();
    std::string stored = prefs ? prefs->GetString(LanguageKey, DefaultLanguage) : DefaultLanguage;
    // A successful fallback also stores "en", replacing the code that failed. When "en" itself was
    // the stored code, it is not tried a second time.
    if (!LoadLocalizedText(stored) && stored != DefaultLanguage) LoadLocalizedText(DefaultLanguage);
}

void LocalizationManager::OnDestroy() {
    // A later instance that is being destroyed must not clear the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

bool LocalizationManager::LoadLocalizedText(std::string fileName) { return Load(std::move(fileName), true); }

bool LocalizationManager::Load(const std::string& fileName, bool store) {
    const Engine::Assets* assets = Object()->Scene()->GetRuntime().GetAssets();
    // Both files are read before anything changes, so a refused language
    // leaves the loaded one whole.
    std::string fault;
    std::optional<LocalizationUiData> ui = ReadTextFile<LocalizationUiData>(assets, UiFilePrefix + fileName, &fault);
    std::optional<LocalizationQuestionData> questions;
    // Read only after the first file succeeded, so fault still names the file that failed first.
    if (ui) questions = ReadTextFile<LocalizationQuestionData>(assets, QuestionFilePrefix + fileName, &fault);
    if (!ui || !questions) {
        const std::string kept = currentLanguage.empty() ? "no language is loaded" : "keeping \"" + currentLanguage + "\"";
        Engine::Log::Error("Localization: cannot load language \"" + fileName + "\": " + fault + "; " + kept);
        return false;
    }

    currentLanguage = fileName;
    loadedUiData = std::move(*ui);
    // Pointers handed out by FindQuestion lead into the old records and must not be used after
    // this.
    loadedQuestionsData = std::move(*questions);
    // Without this, try_emplace would keep the previous language's text for every key the two
    // share.
    _localizedText.clear();
    // The first entry of a key wins; later ones are skipped quietly.
    for (const LocalizationItemsUi& item : loadedUiData.items) _localizedText.try_emplace(item.key, item.value);

    Engine::Preferences* prefs = Object()->Scene()->GetRuntime().GetPreferences();
    // Reached only after a full load, so a code that was refused is never stored.
    if (store && prefs) prefs->SetString(LanguageKey, fileName);
    return true;
}

// After a refused load the labels are left alone. Listed labels that no longer exist are skipped.
void LocalizationManager::ChangeLanguage(std::string fileName) {
    if (!LoadLocalizedText(std::move(fileName))) return;
    for (const Engine::Ref<LocalizedText>& text : _localizedTexts) {
        if (LocalizedText* live = text.Get()) live->SetText();
    }
}

// A missing key gives a visible placeholder rather than an empty string, and nothing is logged.
std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto found = _localizedText.find(key);
    return found != _localizedText.end() ? found->second : MissingTextString;
}

// The pointer leads into loadedQuestionsData and holds only until the next successful load.
const LocalizationManager::LocalizationItemsQuestions* LocalizationManager::FindQuestion(const std::string& id) const {
    for (const LocalizationItemsQuestions& entry : loadedQuestionsData.questions) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}
