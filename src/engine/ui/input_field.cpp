#include "engine/ui/input_field.h"

#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int Utf8Length(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void InputField::Bind(ClassBinder<InputField>& b) {
    b.Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("placeholder", &InputField::placeholder)
        .Field("textComponent", &InputField::textComponent)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Operation("AppendText", &InputField::AppendText)
        .Operation("Backspace", &InputField::Backspace)
        .Operation("Submit", &InputField::Submit)
        .Operation("SetText", &InputField::SetText)
        .Operation("Clear", &InputField::Clear)
        .Operation("ActivateInputField", &InputField::ActivateInputField);
}

void InputField::OnEnable() {
    UpdateLabel();
    Selectable::OnEnable();
}

void InputField::OnDisable() {
    _focused = false;
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (_focused) AppendText(utf8);
}

void InputField::OnKey(Key key) {
    if (!_focused) return;
    switch (key) {
        case Key::Backspace: Backspace(); break;
        case Key::Enter: Submit(); break;
        case Key::Escape: DeactivateInputField(); break;
    }
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::AppendText(std::string utf8) {
    std::string before = text;
    int count = Utf8Length(text);
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
        bool control = lead < 0x20 || lead == 0x7F;  // one line: newlines and tabs are dropped
        if (!control && !IsContinuation(lead)) {
            if (characterLimit > 0 && count >= characterLimit) break;
            text.append(utf8, i, len);
            ++count;
        }
        i += len;
    }
    if (text != before) Changed();
}

void InputField::Backspace() {
    if (text.empty()) return;
    std::size_t end = text.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    text.resize(end > 0 ? end - 1 : 0);
    Changed();
}

void InputField::Submit() {
    _focused = false;
    onEndEdit.Invoke(text);
}

void InputField::SetText(std::string value) {
    if (value == text) return;
    // Through the typing path, so the limit and the one-line rule hold here too.
    text.clear();
    AppendText(std::move(value));
    if (text.empty()) Changed();  // nothing was kept: the field was still emptied
}

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::Current()) events->Select(Object());
    _focused = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    onEndEdit.Invoke(text);
}

void InputField::Changed() {
    UpdateLabel();
    onValueChanged.Invoke(text);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->text = text;
    if (SceneObject* p = placeholder.Get()) p->SetActive(text.empty());
}

}  // namespace Engine
