// InputField: a one-line text entry. A click focuses it (and selects it);
// while focused it takes typed text and the editing keys from the input
// layer: Backspace deletes the last character, Enter submits. Losing the
// selection ends the edit too. An on-screen keypad calls AppendText,
// Backspace and Submit directly, focused or not.
//
// characterLimit counts characters (UTF-8 code points), 0 for no limit.
// onValueChanged fires on every change of text, onEndEdit once per edit.
#pragma once

#include <string>

#include "engine/scene/scene_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class InputField : public Selectable, public IPointerClickHandler, public IKeyInputHandler, public IDeselectHandler {
public:
    static void Bind(ClassBinder<InputField>& b);

    std::string text;
    int characterLimit = 0;
    ObjectRef placeholder;   // shown while the text is empty
    Ref<Text> textComponent;  // shows the text
    SceneEventT<std::string> onValueChanged;
    SceneEventT<std::string> onEndEdit;

    void OnEnable() override;
    void OnDisable() override;

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(Key key) override;
    void OnDeselect() override;

    void AppendText(std::string utf8);
    void Backspace();
    void Submit();
    void SetText(std::string value);
    void Clear() { SetText(""); }

    bool Focused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

private:
    void Changed();
    void UpdateLabel();
    bool _focused = false;
};

// Character count of UTF-8 text; a stray continuation byte counts as nothing.
int Utf8Length(const std::string& text);

}  // namespace Engine
