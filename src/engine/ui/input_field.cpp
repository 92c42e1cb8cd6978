/*
 * Edits a single line of UTF-8 text that grows and shrinks only at its end. Typed text and keys
 * act only while the field is focused; they lead to AppendText or Backspace, and both finish in
 * Changed, which refreshes the label, restarts the caret's blink and then invokes the listeners.
 * Focus comes from a click or, for a scene's only field, at start, when the field also becomes the
 * keyboard holder. Ending the focus through DeactivateInputField reports the text to onEndEdit.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/culture.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {
// In UTF-8 the bytes after a character's first one have the top bits 10.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Counts code points, not bytes: a two-byte letter such as é counts 1, but a separate combining
// mark counts as one more.
int Utf8Length(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
    return n;
}

void InputField::Bind(ClassBinder<InputField>& b) {
    b.Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("placeholder", &InputField::placeholder)
        .Field("textComponent", &InputField::textComponent)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onSubmit", &InputField::onSubmit)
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

void InputField::OnStart() {
    // The level's only text field: the player can type at once.
    SceneManager* scenes = Object()->Scene();
    if (!scenes || scenes->FindObjectsOfType<InputField>().size() != 1 || !IsInteractable()) return;
    EventSystem& events = EventSystem::Of(scenes->GetRuntime());
    events.SetKeyboardHolder(Object());
    // If something is already selected, the selection stays and only the focus is turned on; typed
    // text then arrives through the keyboard holder, unless the selected object takes keys itself.
    if (!events.Selected()) ActivateInputField();
    else _focused = true;
    _caretSince = Time::UnscaledNow();
}

void InputField::OnFrame() {
    if (Text* label = textComponent.Get()) label->caret = CaretShown();
}

void InputField::OnDisable() {
    // Cleared directly, not through DeactivateInputField, so disabling the field here does not
    // invoke onEndEdit.
    _focused = false;
    if (Text* label = textComponent.Get()) label->caret = false;
    // Another field may hold the keyboard by now, so only this field's own claim is released.
    if (EventSystem* events = EventSystem::Current(); events && events->KeyboardHolder() == Object()) {
        events->SetKeyboardHolder(nullptr);
    }
    Selectable::OnDisable();
}

bool InputField::CaretShown() const {
    if (!_focused) return false;
    // The blink period is twice CaretBlinkSeconds and the caret shows in its first half, so
    // resetting _caretSince makes it visible at once.
    return std::fmod(Time::UnscaledNow() - _caretSince, 2 * CaretBlinkSeconds) < CaretBlinkSeconds;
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
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: break;  // one line, no cursor to move: the text always grows at its end
        case Key::Back: break;  // never sent to a field: it is the back event
    }
}

void InputField::OnDeselect() {
    // The keyboard holder keeps its focus when a button is pressed, so typing can go on without
    // another click on the field.
    if (!HoldsKeyboard()) DeactivateInputField();
}

bool InputField::HoldsKeyboard() const {
    EventSystem* events = EventSystem::Current();
    return events && events->KeyboardHolder() == Object();
}

bool InputField::Accepts(std::string_view character, int count) const {
    // The count is the number of characters already in the text, so a minus passes only as the
    // first one.
    if (contentType == ContentType::Standard) return true;
    // Any script's digits: a player may type the answer on an Arabic or a full-width keyboard.
    return Culture::IsDecimalDigit(character) || (character == "-" && count == 0);
}

void InputField::AppendText(std::string utf8) {
    std::string before = text;
    int count = Utf8Length(text);
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        while (i + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + len]))) ++len;
        bool control = lead < 0x20 || lead == 0x7F;  // one line: newlines and tabs are dropped
        // Tested one character at a time: a refused one is skipped and the rest still tried, so
        // "1a2" leaves "12" in a field that takes digits only. A stray continuation byte is
        // dropped as well.
        if (!control && !IsContinuation(lead) && Accepts(std::string_view(utf8).substr(i, len), count)) {
            // With a limit of 4 and the text "123", adding "45" keeps the 4 and stops at the 5.
            if (characterLimit > 0 && count >= characterLimit) break;
            text.append(utf8, i, len);
            ++count;
        }
        i += len;
    }
    // Listeners hear once per call, however many characters were added, and not at all when none
    // was kept.
    if (text != before) Changed();
}

void InputField::Backspace() {
    if (text.empty()) return;
    std::size_t end = text.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    // The loop has stopped just after the last character's first byte, which goes too. For "aé", 3
    // bytes long, end moves from 3 to 2 and the text is cut to 1 byte, "a".
    text.resize(end > 0 ? end - 1 : 0);
    Changed();
}

// Leaves the text and the focus as they are.
void InputField::Submit() { onSubmit.Invoke(text); }

void InputField::SetText(std::string value) {
    if (value == text) return;
    // Through the typing path, so the limit, the content type and the one-line rule hold here too.
    text.clear();
    AppendText(std::move(value));
    // AppendText compares with the text already cleared, so it reports nothing when every
    // character was refused.
    if (text.empty()) Changed();  // nothing was kept: the field was still emptied
}

void InputField::ActivateInputField() {
    // Selecting comes first, so that the previous selection's deselect handler, such as another
    // field ending its edit, runs before this field takes the focus.
    if (EventSystem* events = EventSystem::Current()) events->Select(Object());
    _focused = true;
    _caretSince = Time::UnscaledNow();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so an onEndEdit handler that causes another deactivation does not
    // invoke it again.
    _focused = false;
    if (Text* label = textComponent.Get()) label->caret = false;
    onEndEdit.Invoke(text);
}

void InputField::Changed() {
    // The label and placeholder are updated before the listeners run, so they see a display that
    // matches the text.
    UpdateLabel();
    _caretSince = Time::UnscaledNow();  // the caret shows while the player types
    onValueChanged.Invoke(text);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) label->text = text;
    if (SceneObject* p = placeholder.Get()) p->SetActive(text.empty());
}

}  // namespace Engine
