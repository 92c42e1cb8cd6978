/*
 * Offers the languages that can be loaded, marks the current one and passes a choice on to
 * LocalizationManager. OnEnable hides options, then marks and selects the current one; after that
 * the selection lives in the EventSystem, where OnFrame and OnKey read it. languages and options
 * are matched by index, so entry i of one belongs to entry i of the other.
 */
#include "game/localization/language_picker.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_text.h"

namespace Resources::Scripts::Localization {

void LanguagePicker::Bind(Engine::ClassBinder<LanguagePicker>& b) {
    b.Field("languages", &LanguagePicker::languages)
        .Field("options", &LanguagePicker::options)
        .Field("localizedTexts", &LanguagePicker::localizedTexts)
        .Field("columns", &LanguagePicker::columns)
        .Operation("ChooseLanguage", &LanguagePicker::ChooseLanguage);
}

void LanguagePicker::OnEnable() {
    if (languages.size() != options.size()) {
        Engine::Log::Error("LanguagePicker on " + Object()->Path() + ": " + std::to_string(languages.size()) +
                           " languages but " + std::to_string(options.size()) + " options; give one option per code");
    }
    // Must come before the selection below, which takes only active options. With 3 languages and
    // 4 options, the fourth option is hidden.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (Engine::SceneObject* option = options[i].Get()) option->SetActive(i < languages.size() && Shipped(languages[i]));
    }
    ShowCurrent();
    const std::string current = LocalizationManager::Instance ? LocalizationManager::Instance->currentLanguage : "";
    for (std::size_t i = 0; i < languages.size() && i < options.size(); ++i) {
        Engine::SceneObject* option = options[i].Get();
        if (languages[i] == current && option && option->ActiveInHierarchy()) Engine::EventSystem::SetSelected(option);
    }
}

// The selection is read each frame because it can change outside this class; SetActive is called
// only where the shown state differs.
void LanguagePicker::OnFrame() {
    Engine::SceneObject* selected = Engine::EventSystem::CurrentSelected();
    for (const Engine::ObjectRef& ref : options) {
        Engine::SceneObject* option = ref.Get();
        Engine::SceneObject* focus = option ? option->FindChild("Focus") : nullptr;
        if (focus && focus->ActiveSelf() != (option == selected)) focus->SetActive(option == selected);
    }
}

void LanguagePicker::ChooseLanguage(std::string code) {
    LocalizationManager* store = LocalizationManager::Instance;
    if (store == nullptr) {
        Engine::Log::Error("LanguagePicker on " + Object()->Path() + ": no LocalizationManager to change the language");
        return;
    }
    // The labels go to the store first, since ChangeLanguage refreshes whatever list the store
    // holds at that moment.
    store->SetLocalizedTexts(localizedTexts);
    store->ChangeLanguage(std::move(code));
    // Reads the store's language again, so after a refused load the mark stays on the old one.
    ShowCurrent();
}

void LanguagePicker::OnKey(Engine::Key key) {
    int at = SelectedOption();
    if (at < 0) return;
    if (key == Engine::Key::Enter) {
        ChooseLanguage(languages[static_cast<std::size_t>(at)]);
        return;
    }
    // With 3 columns, Down from option 1 aims at 4 and Up from 4 at 1. Keys that do not move give
    // 0 and are ignored.
    int step = key == Engine::Key::Left ? -1 : key == Engine::Key::Right ? 1 : key == Engine::Key::Up ? -columns
               : key == Engine::Key::Down ? columns : 0;
    if (step == 0) return;
    // The next shown option that way; the row does not wrap around.
    const int count = static_cast<int>(std::min(options.size(), languages.size()));
    // Left and Right pass over hidden options and run on across row ends: from 2, with 3 hidden,
    // Right selects 4. Leaving the list at either end keeps the selection.
    for (int i = at + step; i >= 0 && i < count; i += step) {
        Engine::SceneObject* option = options[static_cast<std::size_t>(i)].Get();
        if (option && option->ActiveInHierarchy()) {
            Engine::EventSystem::SetSelected(option);
            return;
        }
        if (step != 1 && step != -1) break;  // Up and Down go straight, or not at all
    }
}

void LanguagePicker::ShowCurrent() {
    const std::string current = LocalizationManager::Instance ? LocalizationManager::Instance->currentLanguage : "";
    for (std::size_t i = 0; i < options.size(); ++i) {
        Engine::SceneObject* option = options[i].Get();
        Engine::SceneObject* mark = option ? option->FindChild("Mark") : nullptr;
        if (mark) mark->SetActive(i < languages.size() && languages[i] == current);
    }
}

// The index returned is within both lists, so OnKey can use it on languages directly. The check on
// selected keeps an empty option reference from matching when nothing is selected.
int LanguagePicker::SelectedOption() const {
    Engine::SceneObject* selected = Engine::EventSystem::CurrentSelected();
    for (std::size_t i = 0; i < options.size() && i < languages.size(); ++i) {
        if (selected && options[i].Get() == selected) return static_cast<int>(i);
    }
    return -1;
}

// These addresses must match the ones LocalizationManager loads. Only presence is tested, so a
// malformed file still gets its option and is refused on loading.
bool LanguagePicker::Shipped(const std::string& code) const {
    const Engine::Assets* assets = Object()->Scene()->GetRuntime().GetAssets();
    return assets && assets->HasText("Localization/Ui/language_" + code) &&
           assets->HasText("Localization/Questions/language_" + code);
}

}  // namespace Resources::Scripts::Localization
