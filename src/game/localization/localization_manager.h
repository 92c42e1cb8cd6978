// LocalizationManager: the texts of the player's language. It loads the
// user-interface file and the question file of one language code, keeps the
// code in the preference "language" (default "en"), and answers look-ups of
// user-interface texts by key. Level scenes and the menu read the loaded
// records directly.
//
// A language whose files are missing or are not JSON objects is refused with
// one line in the error log: the loaded language stays, and the stored code
// is not touched. At launch a refused stored code falls back to "en", so the
// player is never left without texts or with a code that cannot load.
//
// Lives on an object of the intro scene and survives scene loads; the first
// instance is Instance, a later one destroys its own object. It must be
// created before any LocalizedText. Main thread only; loads are synchronous.
//
// A run started with --language CODE shows that language without storing it;
// the stored code changes only when the player picks one (ChangeLanguage).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "game/localization/localization_records.h"

namespace Resources::Scripts::Localization {
class LocalizedText;
}

class LocalizationManager : public Engine::SceneComponent {
public:
    using LocalizedText = Resources::Scripts::Localization::LocalizedText;
    using LocalizationUiData = Resources::Scripts::Localization::LocalizationUiData;
    using LocalizationQuestionData = Resources::Scripts::Localization::LocalizationQuestionData;
    using LocalizationItemsQuestions = Resources::Scripts::Localization::LocalizationItemsQuestions;

    static LocalizationManager* Instance;
    static constexpr const char* MissingTextString = "Localized text not found";
    static constexpr const char* LanguageKey = "language";
    static constexpr const char* DefaultLanguage = "en";

    // Set at run time only.
    LocalizationUiData loadedUiData;
    LocalizationQuestionData loadedQuestionsData;
    std::string currentLanguage;

    static void Bind(Engine::ClassBinder<LocalizationManager>& b);

    // Applies the singleton rule, then loads the stored language.
    void OnCreate() override;
    void OnDestroy() override;

    // Loads both files of `fileName` (a language code), makes it the current
    // language and stores the code. False, with the old language kept, when
    // the files cannot be loaded.
    bool LoadLocalizedText(std::string fileName);
    // A load, then the listed LocalizedText labels show the new texts; other
    // labels change with the next scene load.
    void ChangeLanguage(std::string fileName);
    // The labels the next ChangeLanguage refreshes: those of the scene whose
    // language picker is used (scene data lists them on the picker).
    void SetLocalizedTexts(std::vector<Engine::Ref<LocalizedText>> texts) { _localizedTexts = std::move(texts); }
    // The text for `key` (exact, case-sensitive), or MissingTextString.
    std::string GetLocalizedValue(const std::string& key) const;
    // The first question entry whose id equals `id`, in file order; nullptr when none.
    const LocalizationItemsQuestions* FindQuestion(const std::string& id) const;

private:
    bool Load(const std::string& fileName, bool store);

    std::unordered_map<std::string, std::string> _localizedText;
    // The labels ChangeLanguage refreshes; scene data may list them.
    std::vector<Engine::Ref<LocalizedText>> _localizedTexts;
};
