/*
 * Checks the components that judge a player's answer: a counter of actions, a typed answer, a set
 * of labels and a set of pictures. Each test builds a small scene as JSON and wires the
 * component's events to a probe. It then calls the component and compares the words logged. Tables
 * of cases cover the text and number rules, while tests of their own cover set-up faults and state
 * kept between checks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/user_actions/actions_counter.h"
#include "game/user_actions/image_comparator.h"
#include "game/user_actions/text_input_comparator.h"
#include "game/user_actions/text_input_detection.h"
#include "probe.h"
#include "support/case_name.h"

namespace Engine {
namespace {

using Calls = std::vector<std::string>;
using Resources::Scripts::TextInputComparator;
using Resources::Scripts::UserActions::ActionsCounter;
using Resources::Scripts::UserActions::ImageComparator;
using Resources::Scripts::UserActions::TextInputDetection;

// A box holding a single Text, standing in for what the player typed; its name becomes the last
// part of its path under /Canvas.
Json Label(const std::string& name, const std::string& text) {
    return Box(name, 0, 0, 100, 40, Json::array({Json{{"type", "Text"}, {"text", text}}}));
}

// Holds the game harness and loads a scene around the objects a test gives it. The probe is
// registered in the constructor because a scene that names it can be loaded only after that.
class CheckerTest : public ::testing::Test {
protected:
    // The content folder is a parameter so that a derived fixture can supply one with its own
    // sprites.
    explicit CheckerTest(std::filesystem::path content = ContentDir()) : h(std::move(content)) {
        RegisterActionProbe();
    }
    // Any fault in the scene fails the test here, so a mistyped field is not mistaken for a wrong
    // answer later. One frame is stepped before the probe is looked up.
    void Load(Json children) {
        auto report = h.LoadText(CanvasSceneWithLog(std::move(children)));
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        h.Step();
        probe = h.Get<ActionProbe>("/Log");
        ASSERT_NE(probe, nullptr);
    }

    Harness h;
    // Belongs to the loaded scene and stays null until Load has run.
    ActionProbe* probe = nullptr;
};

// ---- ActionsCounter

struct CounterCase {
    const char* name;
    int required;
    std::vector<int> firesOn;  // the calls (1-based) of five that invoke the event
};

class ActionsCounterTest : public CheckerTest, public ::testing::WithParamInterface<CounterCase> {};

// The event fires when the count equals the required number, not on each call after it.
TEST_P(ActionsCounterTest, FiresOnlyOnTheCallThatReachesTheRequiredNumber) {
    const CounterCase& c = GetParam();
    Load(Json::array({Json{{"name", "Counter"},
                           {"components", Json::array({Json{{"type", "ActionsCounter"},
                                                            {"numberOfActionsRequired", c.required},
                                                            {"allActionsFinished", {Wire("Mark", "done")}}}})}}}));
    auto* counter = h.Get<ActionsCounter>("/Canvas/Counter");
    ASSERT_NE(counter, nullptr);
    std::vector<int> fired;
    for (int call = 1; call <= 5; ++call) {
        // The size before and after tells whether this very call fired the event, which gives the
        // number of the call and not just a total.
        std::size_t before = probe->calls.size();
        counter->UserFinishedAction();
        if (probe->calls.size() > before) fired.push_back(call);
    }
    EXPECT_EQ(fired, c.firesOn);
    // The count goes on after the event has fired, and also when it can never fire.
    EXPECT_EQ(counter->TotalActionsFinished(), 5);
}

// With 3 required, the counts run 1, 2, 3, 4, 5 and only the third matches. The first call already
// makes the count 1, so 0 and -2 are never met, and 6 lies past the five calls made.
INSTANTIATE_TEST_SUITE_P(Counts, ActionsCounterTest,
                         ::testing::Values(CounterCase{"Three", 3, {3}}, CounterCase{"One", 1, {1}},
                                           CounterCase{"ZeroNeverFires", 0, {}},
                                           CounterCase{"NegativeNeverFires", -2, {}},
                                           CounterCase{"BeyondTheCalls", 6, {}}),
                         Engine::CaseName());

// ---- TextInputDetection

struct DetectionCase {
    const char* name;
    std::string typed;
    bool correct;
};

class TextInputDetectionTest : public CheckerTest, public ::testing::WithParamInterface<DetectionCase> {};

// The typed text is brought to plain characters before it is compared with the list, but blanks
// and letter case still matter.
TEST_P(TextInputDetectionTest, AcceptsAnAnswerAsWrittenOrTypedWithAnyKeyboard) {
    const DetectionCase& c = GetParam();
    Load(Json::array({Label("Answer", c.typed),
                      Json{{"name", "Checker"},
                           {"components", Json::array({Json{{"type", "TextInputDetection"},
                                                            {"correctAnswers", {"Four", "4"}},
                                                            {"currentAnswerText", "/Canvas/Answer"},
                                                            {"inputEnteredWrong", {Wire("Mark", "wrong")}},
                                                            {"inputEnteredCorrectly", {Wire("Mark", "right")}}}})}}}));
    h.Get<TextInputDetection>("/Canvas/Checker")->CheckAnswer();
    // Comparing the whole log also proves that just one of the two events fired, and only once.
    EXPECT_EQ(probe->calls, Calls{c.correct ? "right" : "wrong"});
}

// Full-width characters have a Unicode compatibility form, so U+FF14 becomes 4. The Arabic-Indic
// and Persian digits have none and must be mapped by their digit value. Case is kept: full-width
// letters that spell four do not match Four. The last row is U+3000 followed by 4, as the escape
// takes exactly four hex digits; that wide blank is not trimmed, just like the plain one.
INSTANTIATE_TEST_SUITE_P(Answers, TextInputDetectionTest,
                         ::testing::Values(DetectionCase{"Digit", "4", true}, DetectionCase{"Word", "Four", true},
                                           DetectionCase{"OtherCase", "four", false},
                                           DetectionCase{"LeadingBlank", " 4", false},
                                           DetectionCase{"TrailingBlank", "4 ", false},
                                           DetectionCase{"Contains", "44", false},
                                           DetectionCase{"Empty", "", false},
                                           // What Japanese and Arabic keyboards type for 4 and Four.
                                           DetectionCase{"FullWidthDigit", "\uFF14", true},
                                           DetectionCase{"ArabicIndicDigit", "\u0664", true},
                                           DetectionCase{"PersianDigit", "\u06F4", true},
                                           DetectionCase{"FullWidthWord", "\uFF26\uFF4F\uFF55\uFF52", true},
                                           DetectionCase{"FullWidthOtherCase", "\uFF46\uFF4F\uFF55\uFF52", false},
                                           DetectionCase{"IdeographicBlank", "\u30004", false}),
                         Engine::CaseName());

// No currentAnswerText is given. Load accepts such a scene without a fault, so the missing label
// shows only in the log, and the check must still end in an event so that the player gets a reply.
TEST_F(CheckerTest, TextInputDetectionWithoutALabelLogsAndJudgesWrong) {
    Load(Json::array({Json{{"name", "Checker"},
                           {"components", Json::array({Json{{"type", "TextInputDetection"},
                                                            {"correctAnswers", {""}},
                                                            {"inputEnteredWrong", {Wire("Mark", "wrong")}},
                                                            {"inputEnteredCorrectly", {Wire("Mark", "right")}}}})}}}));
    h.Get<TextInputDetection>("/Canvas/Checker")->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{"wrong"});
    EXPECT_TRUE(h.Logs().AnyErrorContains("currentAnswerText names no Text label"));
}

// A riddle that counts the letters of a word in quotes has another answer in
// each language; the current language's list replaces correctAnswers.
struct LanguageCase {
    const char* name;
    const char* language;  // nullptr: no localization manager in the scene
    std::string typed;
    bool correct;
};

class TextInputDetectionByLanguageTest : public CheckerTest, public ::testing::WithParamInterface<LanguageCase> {};

// The answers of the current language take the place of the default list and are not added to it,
// so the default is refused where a language has its own.
TEST_P(TextInputDetectionByLanguageTest, TheCurrentLanguagesAnswersReplaceTheDefault) {
    const LanguageCase& c = GetParam();
    Json children = Json::array({Label("Answer", c.typed),
                                 Json{{"name", "Checker"},
                                      {"components",
                                       Json::array({Json{{"type", "TextInputDetection"},
                                                         {"correctAnswers", {"11"}},
                                                         {"answersByLanguage",
                                                          Json::array({Json{{"language", "ru"}, {"answers", {"7"}}},
                                                                       Json{{"language", "ja"}, {"answers", {"3"}}}})},
                                                         {"currentAnswerText", "/Canvas/Answer"},
                                                         {"inputEnteredWrong", {Wire("Mark", "wrong")}},
                                                         {"inputEnteredCorrectly", {Wire("Mark", "right")}}}})}}});
    // The localization manager has to stand beside the canvas and not inside it, so the finished
    // scene text is parsed again and the object added to its top level. That is why the steps of
    // Load are repeated here.
    Json scene = Json::parse(CanvasSceneWithLog(children));
    if (c.language) {
        scene["objects"].push_back(
            Json{{"name", "Localization"}, {"components", Json::array({Json{{"type", "LocalizationManager"}}})}});
    }
    auto report = h.LoadText(scene.dump());
    ASSERT_TRUE(report.faults.empty()) << report.faults.front();
    h.Step();
    probe = h.Get<ActionProbe>("/Log");
    ASSERT_NE(probe, nullptr);
    if (c.language) {
        // The instance is looked at only after a frame has been stepped, and checked before it is
        // used.
        ASSERT_NE(::LocalizationManager::Instance, nullptr);
        // The language has to be loaded before the check, which goes by the language current at
        // that moment.
        ASSERT_TRUE(::LocalizationManager::Instance->LoadLocalizedText(c.language));
    }
    h.Get<TextInputDetection>("/Canvas/Checker")->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{c.correct ? "right" : "wrong"});
}

// Russian takes 7 and refuses 11, which shows replacement and not addition. The full-width three,
// U+FF13, becomes 3 before it is compared with the Japanese list, so both rules work together.
// German has a language but no entry, and the last row has no manager at all; both fall back to
// 11.
INSTANTIATE_TEST_SUITE_P(Languages, TextInputDetectionByLanguageTest,
                         ::testing::Values(LanguageCase{"EnglishTakesTheDefault", "en", "11", true},
                                           LanguageCase{"EnglishRefusesTheRussianAnswer", "en", "7", false},
                                           LanguageCase{"RussianTakesItsOwn", "ru", "7", true},
                                           LanguageCase{"RussianRefusesTheDefault", "ru", "11", false},
                                           LanguageCase{"JapaneseInFullWidthDigits", "ja", "\uFF13", true},
                                           LanguageCase{"GermanHasNoEntryAndTakesTheDefault", "de", "11", true},
                                           LanguageCase{"NoLocalizationTakesTheDefault", nullptr, "11", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Calls LoadText directly, because Load would fail the test on the very fault that is expected.
TEST_F(CheckerTest, ALanguageEntryWithoutAnswersIsAFaultNamingTheField) {
    auto report = h.LoadText(CanvasSceneWithLog(Json::array(
        {Json{{"name", "Checker"},
              {"components", Json::array({Json{{"type", "TextInputDetection"},
                                               {"answersByLanguage", Json::array({Json{{"language", "ru"}}})}}})}}})));
    ASSERT_EQ(report.faults.size(), 1u);
    // The message has to name the field, so that whoever wrote the scene can find the entry.
    EXPECT_NE(report.faults.front().find("answersByLanguage"), std::string::npos) << report.faults.front();
}

// ---- TextInputComparator

struct ComparatorCase {
    const char* name;
    std::vector<std::string> texts;  // the labels A, B, C... in order
    Json inputs;                     // textInputs as label names
    std::vector<std::string> values;
    bool correct;
    bool logsError;
};

class TextInputComparatorTest : public CheckerTest, public ::testing::WithParamInterface<ComparatorCase> {};

// Each label in textInputs is compared with the text at the same place in correctInputValues, and
// the first difference ends the check.
TEST_P(TextInputComparatorTest, JudgesEveryLabelByItsOwnExpectedText) {
    const ComparatorCase& c = GetParam();
    Json children = Json::array();
    // Labels are named by their place: texts[0] becomes A, texts[1] becomes B, and so on, which is
    // how the inputs of a case refer to them.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        children.push_back(Label(std::string(1, static_cast<char>('A' + i)), c.texts[i]));
    }
    // The short names become full scene paths here. A name may appear twice, and both places then
    // refer to the same label.
    Json inputs = Json::array();
    for (const auto& name : c.inputs) inputs.push_back("/Canvas/" + name.get<std::string>());
    children.push_back(Json{{"name", "Checker"},
                            {"components", Json::array({Json{{"type", "TextInputComparator"},
                                                             {"textInputs", inputs},
                                                             {"correctInputValues", c.values},
                                                             {"someAnswersAreWrong", {Wire("Mark", "wrong")}},
                                                             {"allAnswersAreCorrect", {Wire("Mark", "right")}}}})}});
    Load(children);
    h.Get<TextInputComparator>("/Canvas/Checker")->CheckAnswers();
    EXPECT_EQ(probe->calls, Calls{c.correct ? "right" : "wrong"});
    // Compared in both directions: an error must be logged where one is expected and none in the
    // other cases.
    EXPECT_EQ(h.Logs().AnyErrorContains("TextInputComparator"), c.logsError);
}

// With no labels nothing differs, so the answer is right. When cow meets dog the check stops, and
// owl, which has no expected text, is never reached. For A listed twice, both places use the first
// one, so cat is compared with cat and zzz is never used. With two labels and one text, cat
// matches, then dog has nothing to meet: that logs an error and counts as wrong. The dotless i is
// a letter of its own and does not become i.
INSTANTIATE_TEST_SUITE_P(
    Labels, TextInputComparatorTest,
    ::testing::Values(
        ComparatorCase{"NoLabels", {}, Json::array(), {}, true, false},
        ComparatorCase{"AllMatch", {"cat", "dog", "owl"}, {"A", "B", "C"}, {"cat", "dog", "owl"}, true, false},
        ComparatorCase{"OtherCase", {"cat", "Dog"}, {"A", "B"}, {"cat", "dog"}, false, false},
        ComparatorCase{"TrailingBlank", {"cat "}, {"A"}, {"cat"}, false, false},
        // Full-width 8 and Arabic-Indic 7 against the plain digits, and half-width katakana.
        ComparatorCase{"DigitsOfOtherKeyboards", {"\uFF18", "\u0667"}, {"A", "B"}, {"8", "7"}, true, false},
        ComparatorCase{"HalfWidthKatakana", {"\uFF76\uFF80"}, {"A"}, {"\u30AB\u30BF"}, true, false},
        ComparatorCase{"DottedAndDotlessI", {"\u0131"}, {"A"}, {"i"}, false, false},
        // The third label has no expected text: looking at it would log.
        ComparatorCase{"SecondDiffersThirdIsNotLookedAt", {"cat", "cow", "owl"}, {"A", "B", "C"}, {"cat", "dog"}, false,
                       false},
        ComparatorCase{"ARepeatedLabelUsesItsFirstPlace", {"cat"}, {"A", "A"}, {"cat", "zzz"}, true, false},
        ComparatorCase{"TooFewExpectedTexts", {"cat", "dog"}, {"A", "B"}, {"cat"}, false, true}),
    Engine::CaseName());

// ---- ImageComparator

// A content folder of its own with three tiny sprites, sprites/shapes/{a,b,c}.svg.
class ShapeContent {
public:
    ShapeContent() {
        // The folders must exist first, since a file stream creates a file but not the folders
        // above it.
        std::filesystem::create_directories(_dir.Path() / "sprites" / "shapes");
        for (const char* name : {"a", "b", "c"}) {
            // Each stream is a temporary, so its file is written and closed by the end of the
            // statement, before any test loads the sprite.
            std::ofstream(_dir.Path() / "sprites" / "shapes" / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";
        }
    }
    const std::filesystem::path& Root() const { return _dir.Path(); }

private:
    ScratchFolder _dir;
};

// Runs the checker on two placeholders and a ball, with sprites from its own content folder in
// place of the game's.
class ImageComparatorTest : public CheckerTest {
protected:
    // The base class needs the folder before this object is complete, so it comes from a static
    // function.
    ImageComparatorTest() : CheckerTest(Shapes().Root()) {}
    // Built on first use and then shared by the tests of this suite, so the files are written once
    // and the path stays valid for each harness.
    static ShapeContent& Shapes() {
        static ShapeContent content;
        return content;
    }

    // Placeholders P0, P1 showing the given sprites; a and b are required.
    void LoadBoard(const std::string& first, const std::string& second, float ballAngle = 0) {
        auto placeholder = [](const std::string& name, const std::string& sprite) {
            Json image{{"type", "Image"}};
            // An empty name leaves the field out, which gives an Image without a sprite and not
            // one with an unknown path.
            if (!sprite.empty()) image["sprite"] = "shapes/" + sprite;
            return Box(name, 0, 0, 50, 50, Json::array({image}));
        };
        Json ball = Box("Ball", 0, 0, 50, 50, Json::array({ImageComponent()}));
        // The angle is in degrees around z, the axis that turns a flat picture on the screen.
        ball["rotation"] = {0, 0, ballAngle};
        Load(Json::array({placeholder("P0", first), placeholder("P1", second), ball,
                          Json{{"name", "Checker"},
                               {"components", Json::array({Json{{"type", "ImageComparator"},
                                                                {"requiredSprites", {"shapes/a", "shapes/b"}},
                                                                {"imagePlaceholders", {"/Canvas/P0", "/Canvas/P1"}},
                                                                {"ballToRotate", "/Canvas/Ball"},
                                                                {"answerIsWrong", {Wire("Mark", "wrong")}},
                                                                {"answerIsCorrect", {Wire("Mark", "right")}}}})}}}));
        checker = h.Get<ImageComparator>("/Canvas/Checker");
        ASSERT_NE(checker, nullptr);
    }
    // Changes a placeholder after loading, as a player's move would, without rebuilding the
    // checker and losing what it remembers.
    void Show(const std::string& placeholder, const std::string& sprite) {
        h.Get<Image>("/Canvas/" + placeholder)->SetSprite(h.GetAssets().LoadSprite("shapes/" + sprite));
    }

    // Belongs to the scene and is null until LoadBoard has run.
    ImageComparator* checker = nullptr;
};

TEST_F(ImageComparatorTest, RightSpritesNeedTheBallTurnedOver) {
    LoadBoard("a", "b");
    // The sprites are right but the ball has not been turned, so this check is wrong. Unlike a
    // wrong sprite, it leaves no mark: after the turn the same board is right.
    checker->CheckAnswer();
    checker->RotateBall();
    checker->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{"wrong", "right"}));
    EXPECT_EQ(h.Find("/Canvas/Ball")->LocalEulerAngles().z, 180);
}

TEST_F(ImageComparatorTest, MembershipOnlyRepeatsAndUnusedRequiredSpritesAreFine) {
    // Each placeholder only has to show one of the required sprites. Showing b twice passes
    // although a is nowhere on the board.
    LoadBoard("b", "b");
    checker->RotateBall();
    checker->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{"right"});
}

TEST_F(ImageComparatorTest, OneWrongCheckMakesEveryLaterCheckWrong) {
    LoadBoard("a", "c");
    // Turned first, so that the wrong result below can come only from sprite c, which is not
    // required.
    checker->RotateBall();
    checker->CheckAnswer();
    // The board now shows a and a, which would pass on a new checker. The earlier wrong sprite has
    // been remembered, so the second check is wrong as well.
    Show("P1", "a");
    checker->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{"wrong", "wrong"}));
    EXPECT_TRUE(checker->WrongAnswerDetected());
}

TEST_F(ImageComparatorTest, PlaceholderWithoutASpriteIsWrong) {
    LoadBoard("a", "");
    // The ball is turned, so the empty placeholder is the one thing left that can make the answer
    // wrong.
    checker->RotateBall();
    checker->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{"wrong"});
}

// The checker remembers that the ball was turned and does not look at its angle. Two half turns
// take 30 through 210 to 390, which is 30 again, and the answer is still right.
TEST_F(ImageComparatorTest, TwoHalfTurnsRestoreTheBallAndStillCount) {
    LoadBoard("a", "b", 30);
    checker->RotateBall();
    checker->RotateBall();
    EXPECT_EQ(h.Find("/Canvas/Ball")->LocalEulerAngles().z, 30);
    checker->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{"right"});
}

}  // namespace
}  // namespace Engine
