// The question's words as the puzzle: how marks read, how the text is cut
// into pieces in each script, and a small scene played through the pointer:
// taps and drags judged, wrong pieces going back, the right one staying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/levels/word_play/question_marks.h"
#include "game/levels/word_play/question_pieces.h"
#include "game/user_actions/probe.h"

namespace Resources::Scripts::Levels::WordPlay {
namespace {

using Engine::Json;
using Engine::Vector2;

// Writes pieces in a form that is easy to compare: "fish=fish" for a marked one, the bare text for
// the others. begin and end are byte offsets into the plain text, with end just past the piece.
std::vector<std::string> PieceTexts(const MarkedText& marked) {
    std::vector<std::string> out;
    for (const MarkedPiece& p : SplitPieces(marked)) {
        out.push_back((p.id.empty() ? "" : p.id + "=") + marked.plain.substr(p.begin, p.end - p.begin));
    }
    return out;
}

TEST(QuestionMarks, MarksReadAsIdAndTextAndBadOnesStayAsWritten) {
    // ids lists the marks in reading order. error only says whether there should be a message, not
    // how it is worded.
    struct Case {
        const char* text;
        const char* plain;
        std::vector<std::string> ids;
        bool error;
    };
    // A good mark leaves just its text, even in the middle of a word, so "rainbo{end:w}" reads as
    // "rainbow". A mark without a closing brace, an id, a text or a colon stays in the plain text
    // as written, gives no id and sets the error.
    const Case cases[] = {
        {"Give the cat the {fish:fish}.", "Give the cat the fish.", {"fish"}, false},
        {"the end of the rainbo{end:w}", "the end of the rainbow", {"end"}, false},
        {"{a:one} and {b_2:two}", "one and two", {"a", "b_2"}, false},
        {"an open {half:brace", "an open {half:brace", {}, true},
        {"no id {:here}", "no id {:here}", {}, true},
        {"no text {x:}", "no text {x:}", {}, true},
        {"just {braces} here", "just {braces} here", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MarkedText marked = ParseMarks(c.text);
        EXPECT_EQ(marked.plain, c.plain);
        EXPECT_EQ(marked.error.empty(), !c.error) << marked.error;
        std::vector<std::string> ids;
        for (const MarkedPiece& m : marked.marks) ids.push_back(m.id);
        EXPECT_EQ(ids, c.ids);
    }
    // The offsets belong to the plain text, not to the source: in "rainbow!" the w is at 6, while
    // in the marked string it is at 11.
    MarkedText inside = ParseMarks("rainbo{end:w}!");
    ASSERT_EQ(inside.marks.size(), 1u);
    EXPECT_EQ(inside.plain.substr(inside.marks[0].begin, inside.marks[0].end - inside.marks[0].begin), "w");
}

TEST(QuestionMarks, TheTextIsCutIntoWordsWhereItsLinesMayBreak) {
    using V = std::vector<std::string>;
    // Two spaces in a row make no empty piece. The comma after the mark becomes a piece of its
    // own, while "now!" keeps its sign because no mark cuts it off.
    EXPECT_EQ(PieceTexts(ParseMarks("Give  the cat the {fish:fish}, now!")),
              (V{"Give", "the", "cat", "the", "fish=fish", ",", "now!"}));
    // A mark inside a word cuts it in up to three: what stands before, the marked part, and what
    // follows.
    EXPECT_EQ(PieceTexts(ParseMarks("the rainbo{end:w}?")), (V{"the", "rainbo", "end=w", "?"}));
    // Japanese has no spaces: each character is a piece, a closing mark stays with its character.
    EXPECT_EQ(PieceTexts(ParseMarks("ねこに{fish:さかな}を。")), (V{"ね", "こ", "に", "fish=さかな", "を。"}));
    // Arabic is cut at its spaces, and the pieces come in the order of the string; the side they
    // are drawn on is a matter for the layout.
    EXPECT_EQ(PieceTexts(ParseMarks("أعطِ القطة {fish:السمكة}.")), (V{"أعطِ", "القطة", "fish=السمكة", "."}));
}

// Builds a canvas with a question, a plate and the puzzle itself, whose verdicts go to a probe.
class QuestionPiecesTest : public Engine::UiTest {
protected:
    // One flag picks the kind of puzzle: with drag on, taps are not judged, and with it off, they
    // are. The default answer "fish" suits most of the questions; a text that marks another id has
    // to pass its own.
    void Build(const std::string& question, bool drag, Json dropAreas = Json::array(), const std::string& answer = "fish") {
        Engine::RegisterActionProbe();
        Json objects = Json::array();
        // The question covers x 40 to 1040 and y 1500 to 1800, with y going up. The position
        // checks in the tests rest on these numbers.
        objects.push_back(Engine::Box("Question", 40, 1500, 1000, 300,
                                      Json::array({Json{{"type", "Text"},
                                                        {"text", question},
                                                        {"fontSize", 48},
                                                        {"alignment", "UpperStart"},
                                                        {"bestFit", true},
                                                        {"minFontSize", 32}}})));
        // Covers 400 to 700 both ways, so its centre is (550, 550). It counts as a drop area only
        // when a test names it in dropAreas.
        objects.push_back(Engine::Box("Plate", 400, 400, 300, 300, Json::array({Engine::ImageComponent()})));
        // The pieces are made as children of this object, which is where Centre and ColorOf look
        // for them.
        objects.push_back(Engine::Box("Play", 0, 0, 1080, 1920,
                                      Json::array({Json{{"type", "QuestionPieces"},
                                                        {"question", "/Canvas/Question"},
                                                        {"answers", {answer}},
                                                        {"dragPieces", drag},
                                                        {"judgeTaps", !drag},
                                                        {"dropAreas", dropAreas},
                                                        {"onRight", {Engine::Wire("Mark", "right")}},
                                                        {"onWrong", {Engine::Wire("Mark", "wrong")}}}})));
        Load(Engine::CanvasSceneWithLog(objects));
        // Looked up again on every Build, because a test may load several scenes in turn and the
        // probe belongs to the latest one.
        probe = h.Get<Engine::ActionProbe>("/Log");
        ASSERT_NE(probe, nullptr);
    }
    // The middle of a piece on the canvas, used both to aim the pointer and to see where a piece
    // has ended up. Marked pieces go by their id, the others by Word and a number counted from 0.
    // A missing piece fails the test and gives (0, 0), so the run goes on without a crash.
    Vector2 Centre(const std::string& piece) {
        Engine::SceneObject* o = h.Find("/Canvas/Play/" + piece);
        EXPECT_NE(o, nullptr) << piece;
        if (!o) return {};
        Vector2 min, max;
        o->WorldRect(min, max);
        return (min + max) * 0.5f;
    }
    Engine::Color ColorOf(const std::string& piece) {
        // The colour is on the text object below the piece, not on the piece itself.
        auto* t = h.Get<Engine::Text>("/Canvas/Play/" + piece + "/Text0");
        EXPECT_NE(t, nullptr) << piece;
        return t ? t->color : Engine::Color{};
    }

    Engine::ActionProbe* probe = nullptr;
};

TEST_F(QuestionPiecesTest, ThePiecesTakeTheQuestionsPlaceInReadingOrder) {
    struct Case {
        const char* language;
        const char* question;
        const char* fish;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"en", "Give the cat the {fish:fish}.", "fish", false},
        {"ar", "أعطِ القطة {fish:السمكة}.", "السمكة", true},
        {"ja", "ねこに{fish:さかな}をあげて。", "さかな", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each language loads a new scene, so nothing is left of the one before.
        Build(c.question, false);
        auto* label = h.Get<Engine::Text>("/Canvas/Question");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "") << "the pieces draw the question now";
        auto* fishText = h.Get<Engine::Text>("/Canvas/Play/fish/Text0");
        ASSERT_NE(fishText, nullptr);
        EXPECT_EQ(fishText->text, c.fish);
        // Word0 comes first in the text and the fish later, so comparing their x shows which way
        // the line runs.
        Vector2 first = Centre("Word0"), fish = Centre("fish");
        // The comparison of x below means something only if both pieces are on the same line.
        EXPECT_NEAR(first.y, fish.y, 1) << "one line";
        // The question's box ends at 1800, so above 1700 is within its top 100 units.
        EXPECT_GT(fish.y, 1700) << "on the question's first line, at its top";
        if (c.rightToLeft) {
            EXPECT_GT(first.x, fish.x) << "the first word on the right";
            // The box's right edge is at 1040. The bound is loose because this is the centre of a
            // word whose width depends on the font.
            EXPECT_GT(first.x, 800) << "starting at the right edge";
        } else {
            EXPECT_LT(first.x, fish.x);
            // The left edge is at 40, and the bound again leaves room for half a word.
            EXPECT_LT(first.x, 300) << "starting at the left edge";
        }
    }
}

TEST_F(QuestionPiecesTest, TapsJudgeThePieceAndTheRightOneEndsThePuzzle) {
    Build("Give the cat the {fish:fish}.", false);
    Tap(Centre("Word2"));  // "cat"
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"wrong"}));
    auto* pieces = h.Get<QuestionPieces>("/Canvas/Play");
    // The expected colours are read from the component, so a change of its colours does not break
    // the test.
    EXPECT_EQ(ColorOf("Word2"), pieces->wrongColor);
    Tap(Centre("fish"));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"wrong", "right"}));
    EXPECT_EQ(ColorOf("fish"), pieces->rightColor);
    EXPECT_NE(ColorOf("Word2"), pieces->wrongColor) << "a new move clears the old mistake";
    // This would be a wrong answer in an unsolved puzzle, so the count staying at 2 shows that the
    // tap is ignored.
    Tap(Centre("Word0"));
    EXPECT_EQ(probe->calls.size(), 2u) << "solved: taps are no longer judged";
}

TEST_F(QuestionPiecesTest, DragsAreJudgedOnlyOverADropAreaAndOnlyTheRightPieceStays) {
    Build("Give the cat the {fish:fish}.", true, Json::array({"/Canvas/Plate"}));
    // The centre of the Plate that Build lays out.
    const Vector2 plate{550, 550};
    // Taken before any drag, as Centre gives the place where a piece is now.
    const Vector2 catHome = Centre("Word2"), fishHome = Centre("fish");
    Tap(catHome);
    EXPECT_TRUE(probe->calls.empty()) << "taps are not judged in a dragging puzzle";

    Drag(catHome, plate);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"wrong"}));
    // Compared exactly, and right after the release: the piece has to be back at its own place by
    // then.
    EXPECT_EQ(Centre("Word2"), catHome) << "a wrong piece goes back";

    // (900, 300) is outside the Plate on both axes, so even the right piece gets no verdict and
    // returns home.
    Drag(fishHome, {900, 300});
    EXPECT_EQ(probe->calls.size(), 1u) << "dropped on nothing: not judged";
    EXPECT_EQ(Centre("fish"), fishHome);

    Drag(fishHome, plate);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"wrong", "right"}));
    Vector2 at = Centre("fish");
    // The finger takes the piece by its centre and lets go at the plate's centre, so the two
    // should meet there.
    EXPECT_NEAR(at.x, plate.x, 2);
    EXPECT_NEAR(at.y, plate.y, 2);
    // Starts on the placed piece, so it would carry the fish away if the solved puzzle still took
    // drags.
    Drag(plate, {100, 100});
    EXPECT_NEAR(Centre("fish").x, plate.x, 2) << "the right piece stays put";
}

TEST_F(QuestionPiecesTest, WithoutDropAreasAPieceIsJudgedWhenDraggedOffTheQuestion) {
    // With the list of drop areas empty, the question's own area decides instead: a drop inside it
    // is no answer, a drop outside it is judged.
    Build("Take {half:half} away.", true, Json::array(), "half");
    const Vector2 home = Centre("half");
    // Only 30 to the right on the same line, well inside the question's box.
    Drag(home, {home.x + 30, home.y});
    EXPECT_TRUE(probe->calls.empty()) << "still on the question";
    EXPECT_EQ(Centre("half"), home);
    // 900 is far below the question's lower edge at 1500, and the piece is the right one.
    Drag(home, {540, 900});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"right"}));
}

TEST_F(QuestionPiecesTest, AnAnswerTheTextDoesNotMarkIsReported) {
    // Build still asks for the answer "fish", but this text has no marks. The gap is logged as an
    // error and the scene loads all the same.
    Build("Give the cat the fish.", false);
    EXPECT_TRUE(h.Logs().AnyErrorContains("marks no piece {fish:...}"));
    // Counted from 0, Word4 is the fifth and last word, the unmarked "fish.".
    EXPECT_NE(h.Find("/Canvas/Play/Word4"), nullptr) << "the words are still pieces";
}

}  // namespace
}  // namespace Resources::Scripts::Levels::WordPlay
