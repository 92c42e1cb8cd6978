#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"

namespace Engine {
namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        Json field{{"type", "InputField"}, {"characterLimit", 4}, {"placeholder", "/Canvas/Answer/Placeholder"},
                   {"textComponent", "/Canvas/Answer/Typed"}};
        Load(CanvasScene(Json::array({
            Box("Answer", 100, 1000, 800, 120, Json::array({ImageComponent(), field}),
                Json::array({Box("Placeholder", 0, 0, 800, 120, Json::array({Json{{"type", "Text"}, {"text", "?"}}})),
                             Box("Typed", 0, 0, 800, 120, Json::array({Json{{"type", "Text"}}}))})),
            Box("Elsewhere", 100, 200, 800, 120, Json::array({ImageComponent()})),
        })));
        f = h.Get<InputField>("/Canvas/Answer");
        ASSERT_NE(f, nullptr);
        f->onValueChanged.AddListener([this](std::string t) { values.push_back(t); });
        f->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
    }
    std::string Shown() { return h.Get<Text>("/Canvas/Answer/Typed")->text; }
    bool PlaceholderShown() { return h.Find("/Canvas/Answer/Placeholder")->ActiveSelf(); }
    void Type(const std::string& text) {
        pointer.QueueText(text);
        h.Step();
    }
    void Press(Key key) {
        pointer.QueueKey(key);
        h.Step();
    }

    InputField* f = nullptr;
    std::vector<std::string> values;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndKeepsToTheCharacterLimit) {
    Type("12");
    EXPECT_EQ(f->text, "") << "not focused yet";
    EXPECT_TRUE(PlaceholderShown());

    Tap({500, 1050});
    EXPECT_TRUE(f->Focused());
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
    EXPECT_EQ(values.size(), 6u);
}

TEST_F(InputFieldTest, EnterSubmitsAndLeavingTheFieldEndsTheEdit) {
    Tap({500, 1050});
    Type("42");
    Press(Key::Enter);
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));
    EXPECT_FALSE(f->Focused());
    Type("7");
    EXPECT_EQ(f->text, "42") << "typing after submit goes nowhere";

    Tap({500, 1050});
    Type("7");
    Tap({500, 250});  // elsewhere
    EXPECT_EQ(ended, (std::vector<std::string>{"42", "427"}));
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(InputFieldTest, KeypadCallsWorkWithoutFocus) {
    f->AppendText("9");
    f->AppendText("8");
    f->Backspace();
    f->Submit();
    EXPECT_EQ(ended, (std::vector<std::string>{"9"}));
    f->SetText("123456");
    EXPECT_EQ(f->text, "1234");
    f->Clear();
    EXPECT_EQ(values.back(), "");
    EXPECT_TRUE(PlaceholderShown());
}

}  // namespace
}  // namespace Engine
