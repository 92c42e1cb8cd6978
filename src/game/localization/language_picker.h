// LanguagePicker: the settings panel's row of languages. Each option is a
// button showing a language by its own name; the one of the current
// language shows its child "Mark". Choosing one (a tap, or the arrow keys and
// Enter once an option is selected) asks the store to change the language,
// which stores the choice; the scene's labels listed in localizedTexts
// change at once, everything else with the next scene load. An option whose
// language files the content lacks is hidden; a language that fails to load
// leaves everything as it was.
//
// When the row is shown, the current option becomes the selected object, so
// the keys work without a tap first; the selected option shows its child
// "Focus". Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Resources::Scripts::Localization {

class LocalizedText;

class LanguagePicker : public Engine::SceneComponent, public Engine::IKeyInputHandler {
public:
    std::vector<std::string> languages;             // codes, in the order of options
    std::vector<Engine::ObjectRef> options;         // one button per language
    std::vector<Engine::Ref<LocalizedText>> localizedTexts;  // labels that change at once
    int columns = 3;                                // options per row, for Up and Down

    static void Bind(Engine::ClassBinder<LanguagePicker>& b);

    void OnEnable() override;
    void OnFrame() override;

    // Wired to each option's button with its code.
    void ChooseLanguage(std::string code);

    void OnTextInput(const std::string&) override {}
    void OnKey(Engine::Key key) override;

private:
    void ShowCurrent();
    int SelectedOption() const;
    bool Shipped(const std::string& code) const;
};

}  // namespace Resources::Scripts::Localization
