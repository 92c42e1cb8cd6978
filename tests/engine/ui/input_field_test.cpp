/*
 * Drives an input field through whole frames: text and keys are queued on the pointer input, one
 * harness step delivers them, and the checks then read the field, its label and its placeholder.
 * Three listeners append what the field reports to lists, so a test can tell how often an event
 * fired as well as what it carried. Each test starts with Open, since the field pointer stays null
 * until the scene is loaded. Whether the scene holds one input field or two decides whether the
 * keyboard is taken at load or only after a click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/state_dump.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "support/level_run.h"

namespace Engine {
namespace {

// A field at (100, 1000) with its label and placeholder, a button that takes
// the selection when pressed (a keypad key) and, when asked, a second field.
class InputFieldTest : public UiTest {
protected:
    void Open(bool secondField = false, const std::string& contentType = "Standard") {
        // The cuts in the tests rest on this limit of four, and it counts characters: "é123" fits
        // although it takes five bytes.
        Json field{{"type", "InputField"}, {"characterLimit", 4}, {"contentType", contentType},
                   {"placeholder", "/Canvas/Answer/Placeholder"}, {"textComponent", "/Canvas/Answer/Typed"}};
        Json objects = Json::array({
            Box("Answer", 100, 1000, 800, 120, Json::array({ImageComponent(), field}),
                Json::array({Box("Placeholder", 0, 0, 800, 120, Json::array({Json{{"type", "Text"}, {"text", "?"}}})),
                             Box("Typed", 0, 0, 800, 120, Json::array({Json{{"type", "Text"}}}))})),
            Box("Key", 100, 600, 200, 200, Json::array({ImageComponent(), Json{{"type", "Button"}}})),
            Box("Elsewhere", 100, 200, 800, 120, Json::array({ImageComponent()})),
        });
        // A second input field is enough to stop the first from taking the keyboard at load, so
        // tests that need an unfocused start ask for it.
        if (secondField) {
            objects.push_back(Box("Other", 100, 1300, 800, 120,
                                  Json::array({ImageComponent(), Json{{"type", "InputField"}}})));
        }
        Load(CanvasScene(objects));
        f = h.Get<InputField>("/Canvas/Answer");
        ASSERT_NE(f, nullptr);
        // The listeners go on after Load has stepped its frame, so the lists hold only what the
        // test itself causes.
        f->onValueChanged.AddListener([this](std::string t) { values.push_back(t); });
        f->onSubmit.AddListener([this](std::string t) { submitted.push_back(t); });
        f->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
    }
    std::string Shown() { return h.Get<Text>("/Canvas/Answer/Typed")->text; }
    bool PlaceholderShown() { return h.Find("/Canvas/Answer/Placeholder")->ActiveSelf(); }
    // The whole string is queued before the one step, so it is handled in a single frame and
    // reported as one change, not one per character.
    void Type(const std::string& text) {
        pointer.QueueText(text);
        h.Step();
    }
    void Press(Key key) {
        pointer.QueueKey(key);
        h.Step();
    }
    // Whether the frame's drawing shows the caret on the field's label.
    bool CaretDrawn() {
        DrawList list;
        BuildDrawList(h.Scenes(), list);
        for (const DrawItem& item : list.items) {
            if (item.kind == DrawItem::Kind::Text && item.caret) return true;
        }
        return false;
    }

    InputField* f = nullptr;
    std::vector<std::string> values;
    std::vector<std::string> submitted;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TheOnlyFieldTakesTheKeyboardAtOnceAndKeepsToTheCharacterLimit) {
    Open();
    EXPECT_TRUE(f->Focused()) << "typing works without a click first";
    Type("é\n1");   // a two-byte character; the newline is dropped
    Type("23456");  // cut at four characters
    EXPECT_EQ(f->text, "é123");
    EXPECT_EQ(Shown(), "é123");
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_EQ(values, (std::vector<std::string>{"é1", "é123"}));

    for (int i = 0; i < 3; ++i) Press(Key::Backspace);
    EXPECT_EQ(f->text, "é");
    Press(Key::Backspace);
    EXPECT_EQ(f->text, "") << "the two bytes of é go together";
    EXPECT_TRUE(PlaceholderShown());
    Press(Key::Backspace);  // nothing left: no change reported
    // Two typed strings and four Backspaces that removed something make six changes; the fifth
    // Backspace adds none.
    EXPECT_EQ(values.size(), 6u);
}

// Enter submits as the level's check button does and the field keeps the
// keyboard, also while the player presses the buttons around it.
TEST_F(InputFieldTest, EnterSubmitsAndTheOnlyFieldKeepsTheKeyboard) {
    Open();
    Type("42");
    Press(Key::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"42"}));
    EXPECT_TRUE(f->Focused());
    Press(Key::Backspace);
    EXPECT_EQ(f->text, "4") << "Backspace still works after Enter";

    Tap({200, 700});  // a keypad key takes the selection
    // Selection and keyboard are separate here: the button is the selected object, yet the text
    // that follows still reaches the field.
    EXPECT_EQ(EventSystem::CurrentSelected(), h.Find("/Canvas/Key"));
    Type("7");
    Press(Key::Enter);
    EXPECT_EQ(f->text, "47");
    EXPECT_EQ(submitted, (std::vector<std::string>{"42", "47"}));
    EXPECT_TRUE(ended.empty()) << "the edit goes on";

    Press(Key::Escape);
    EXPECT_EQ(ended, (std::vector<std::string>{"47"}));
    Type("1");
    EXPECT_EQ(f->text, "47") << "after Escape the field waits for a click";
    Tap({500, 1050});
    Type("1");
    EXPECT_EQ(f->text, "471");
}

// With two fields neither takes the keyboard by itself, and leaving one ends its edit.
TEST_F(InputFieldTest, AmongSeveralFieldsAClickFocusesAndLeavingEndsTheEdit) {
    Open(true);
    EXPECT_FALSE(f->Focused());
    Type("12");
    EXPECT_EQ(f->text, "");
    Tap({500, 1050});
    Type("427");
    // The box tapped here has an image but no button or field, so the press leaves the selection
    // null.
    Tap({500, 250});  // elsewhere
    EXPECT_EQ(ended, (std::vector<std::string>{"427"}));
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    Type("9");
    EXPECT_EQ(f->text, "427");
}

TEST_F(InputFieldTest, AnIntegerNumberFieldTakesDigitsAndALeadingMinusOnly) {
    Open(false, "IntegerNumber");
    // The result is exactly four characters long, so it is the filter and not the limit that
    // removes the letters and the second minus.
    Type("-a1-2b3");
    EXPECT_EQ(f->text, "-123");
    f->SetText("x9y8");
    EXPECT_EQ(f->text, "98") << "the keypad path is filtered too";
    f->AppendText("-");
    EXPECT_EQ(f->text, "98");
    f->SetText("٦٠");
    EXPECT_EQ(f->text, "٦٠") << "Arabic-Indic digits are digits";
    // Each full-width digit takes three bytes, so the kept text is six bytes long and still within
    // the limit of four characters.
    f->SetText("６a０");
    EXPECT_EQ(f->text, "６０") << "so are full-width ones";
}

TEST_F(InputFieldTest, AFocusedFieldShowsABlinkingCaret) {
    Open(true);
    EXPECT_FALSE(CaretDrawn()) << "no caret without focus";
    Tap({500, 1050});
    EXPECT_TRUE(CaretDrawn()) << "shown on an empty field too";
    h.StepSeconds(InputField::CaretBlinkSeconds + 0.05);
    EXPECT_FALSE(CaretDrawn());
    Type("5");
    EXPECT_TRUE(CaretDrawn()) << "typing brings it back at once";
    // Typing restarted the blink, so two intervals carry the caret through its shown and its
    // hidden phase and back to shown.
    h.StepSeconds(2 * InputField::CaretBlinkSeconds);
    EXPECT_TRUE(CaretDrawn());
    Tap({500, 250});
    EXPECT_FALSE(CaretDrawn());
}

TEST_F(InputFieldTest, KeypadCallsWorkWithoutFocus) {
    Open(true);
    f->AppendText("9");
    f->AppendText("8");
    f->Backspace();
    f->Submit();
    EXPECT_EQ(submitted, (std::vector<std::string>{"9"}));
    f->SetText("123456");
    EXPECT_EQ(f->text, "1234");
    f->Clear();
    EXPECT_EQ(values.back(), "");
    EXPECT_TRUE(PlaceholderShown());
}

// Typed bytes are kept as typed; a byte that is not UTF-8 reaches the state dump
// as U+FFFD instead of stopping the run.
TEST_F(InputFieldTest, TypedBytesThatAreNotUtf8ReachTheStateDumpReplaced) {
    Open();
    Type("3\xff\xfe");
    ASSERT_EQ(f->text, "3\xff\xfe");
    const std::filesystem::path file = h.DataDir() / "state.json";
    std::string error;
    ASSERT_TRUE(WriteStateDump(h.GetRuntime(), file, error)) << error;
    // Each of the two bad bytes becomes a U+FFFD of its own, which is EF BF BD in UTF-8, so two of
    // them follow the "3".
    EXPECT_EQ(TextOf(ReadJson(file), "/Canvas/Answer/Typed"), "3\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace Engine
