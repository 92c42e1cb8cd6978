// InputField: a one-line text entry. A click focuses it (and selects it);
// while focused it takes typed text and the editing keys from the input
// layer: Backspace deletes the last character, Enter submits (onSubmit) and
// the field keeps the keyboard, Escape ends the edit. An on-screen keypad
// calls AppendText, Backspace and Submit directly, focused or not.
//
// The only text field of a scene takes the keyboard when it starts and keeps
// it while the player presses the buttons around it (a keypad, a check
// button): typed keys that the selected object does not take go to it, and
// losing the selection does not end its edit. Any other field's edit ends
// when it loses the selection.
//
// While focused, the text label shows a blinking caret after the text.
// characterLimit counts characters (UTF-8 code points), 0 for no limit;
// contentType IntegerNumber keeps digits (of any script) only, with a minus
// sign in front.
// onValueChanged fires on every change of text, onEndEdit once per edit.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/scene_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine {

class InputField : public Selectable, public IPointerClickHandler, public IKeyInputHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber };
    static constexpr double CaretBlinkSeconds = 0.53;  // shown this long, then hidden as long

    static void Bind(ClassBinder<InputField>& b);

    std::string text;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    ObjectRef placeholder;   // shown while the text is empty
    Ref<Text> textComponent;  // shows the text
    SceneEventT<std::string> onValueChanged;
    SceneEventT<std::string> onSubmit;
    SceneEventT<std::string> onEndEdit;

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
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
    bool CaretShown() const;
    void ActivateInputField();
    void DeactivateInputField();

private:
    bool Accepts(std::string_view character, int count) const;
    bool HoldsKeyboard() const;
    void Changed();
    void UpdateLabel();
    bool _focused = false;
    double _caretSince = 0;  // unscaled time the caret last came on
};

// Character count of UTF-8 text; a stray continuation byte counts as nothing.
int Utf8Length(const std::string& text);

template <>
struct EnumNames<InputField::ContentType> {
    static std::span<const std::pair<std::string_view, InputField::ContentType>> Values() {
        static constexpr std::array<std::pair<std::string_view, InputField::ContentType>, 2> values{
            {{"Standard", InputField::ContentType::Standard}, {"IntegerNumber", InputField::ContentType::IntegerNumber}}};
        return values;
    }
};

}  // namespace Engine
