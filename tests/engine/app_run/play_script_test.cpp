/*
 * Checks play scripts from text to run. Most cases hand a string straight to the parser, which
 * either fills a list of commands or returns false with one message naming the file, the line and
 * the fault; these need neither a file nor a scene. The last test goes the whole way: a script
 * file on disk, the components registered, the demo scene loaded and the script played until a
 * command fails. A fault in the text is thus found by parsing, while an object that is not in the
 * scene is found only when its command runs.
 */
#include "engine/app/play_script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/app/register_engine.h"
#include "game/register_game.h"
#include "support/case_name.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

struct BadScript {
    const char* name;
    const char* text;
    const char* error;  // the whole message, with the line
};

class PlayScriptErrors : public ::testing::TestWithParam<BadScript> {};

// s.txt is only the label put in front of the message; no such file is opened. The whole message
// is compared, so a change of wording in the parser must be made here too.
TEST_P(PlayScriptErrors, NameTheLineAndWhatIsWrong) {
    PlayScript script;
    std::string error;
    EXPECT_FALSE(ParsePlayScript(GetParam().text, "s.txt", script, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlayScriptErrors,
    ::testing::Values(BadScript{"UnknownCommand", "wait 1\n\n  jump 3\n", "s.txt:3: unknown command 'jump'"},
                      BadScript{"NotANumber", "# a comment\nwait soon", "s.txt:2: wait takes a number from 0 to 3600, not 'soon'"},
                      BadScript{"NegativeWait", "wait -1", "s.txt:1: wait takes a number from 0 to 3600, not '-1'"},
                      // Beyond a float: once infinity after narrowing, a wait without end.
                      BadScript{"WaitBeyondAFloat", "wait 1e39", "s.txt:1: wait takes a number from 0 to 3600, not '1e39'"},
                      BadScript{"WaitBeyondAnHour", "wait 3600.5", "s.txt:1: wait takes a number from 0 to 3600, not '3600.5'"},
                      BadScript{"WaitInfinity", "wait inf", "s.txt:1: wait takes a number from 0 to 3600, not 'inf'"},
                      BadScript{"WaitNan", "wait nan", "s.txt:1: wait takes a number from 0 to 3600, not 'nan'"},
                      BadScript{"WaitHex", "wait 0x10", "s.txt:1: wait takes a number from 0 to 3600, not '0x10'"},
                      BadScript{"TapAtBeyondAFloat", "tap-at 1e39 5", "s.txt:1: tap-at takes a number from -100000 to 100000, not '1e39'"},
                      BadScript{"TapWithoutPath", "tap", "s.txt:1: expected: tap PATH"},
                      BadScript{"TapAtThreeNumbers", "tap-at 10 20 30", "s.txt:1: expected: tap-at X Y"},
                      BadScript{"DragOnePath", "drag /A", "s.txt:1: expected: drag FROM_PATH TO_PATH"},
                      BadScript{"DragAtLetter", "drag-at 1 2 3 x", "s.txt:1: drag-at takes a number from -100000 to 100000, not 'x'"},
                      BadScript{"UnclosedQuote", "wait 1\r\ntap \"/Canvas/Hint", "s.txt:2: unclosed quote"},
                      BadScript{"UnknownKey", "key space", "s.txt:1: unknown key 'space' (backspace, enter, escape, back, left, right, up or down)"},
                      BadScript{"TypeWithoutText", "type", "s.txt:1: expected: type TEXT"},
                      BadScript{"QuitWithArgument", "quit now", "s.txt:1: expected: quit"},
                      BadScript{"ScreenshotWithoutFile", "screenshot", "s.txt:1: expected: screenshot FILE"},
                      BadScript{"ScrollWithoutNotches", "scroll /Canvas/Grid", "s.txt:1: expected: scroll PATH NOTCHES"},
                      BadScript{"ScrollByAWord", "scroll /Canvas/Grid up", "s.txt:1: scroll takes a number from -100 to 100, not 'up'"},
                      BadScript{"ScrollBeyondAFloat", "scroll /Canvas/Grid 1e39", "s.txt:1: scroll takes a number from -100 to 100, not '1e39'"},
                      BadScript{"DragPathOfOnePoint", "wait 1\ndrag-path 1 2", "s.txt:2: expected: drag-path [PATH] X1 Y1 X2 Y2 [X Y ...] (at least two points)"},
                      BadScript{"DragPathOnAnObjectOfOnePoint", "drag-path /Canvas/Pad 1 2", "s.txt:1: expected: drag-path [PATH] X1 Y1 X2 Y2 [X Y ...] (at least two points)"},
                      BadScript{"DragPathWithoutLastY", "drag-path 1 2 3 4 5", "s.txt:1: drag-path takes X Y pairs: '5' has no Y"},
                      BadScript{"DragPathLetter", "drag-path 1 2 x 4", "s.txt:1: drag-path takes a number from -100000 to 100000, not 'x'"},
                      BadScript{"DragArcWithoutEnd", "drag-arc /Canvas/Dial 100 0", "s.txt:1: expected: drag-arc PATH RADIUS FROM_DEGREES TO_DEGREES"},
                      BadScript{"DragArcOfNoRadius", "drag-arc /Canvas/Dial 0 0 90", "s.txt:1: drag-arc's radius is a number from 1 to 100000, not '0'"},
                      BadScript{"DragArcBeyondTenTurns", "drag-arc /Canvas/Dial 100 0 3601", "s.txt:1: drag-arc's angles are each a number from -3600 to 3600, not '3601'"},
                      BadScript{"HoldWithoutTime", "hold /Canvas/Button", "s.txt:1: expected: hold PATH SECONDS"},
                      BadScript{"HoldBackwards", "hold /Canvas/Button -1", "s.txt:1: hold takes a number from 0 to 3600, not '-1'"},
                      BadScript{"HoldAtLetter", "hold-at 1 y 2", "s.txt:1: hold-at takes a number from -100000 to 100000, not 'y'"},
                      BadScript{"HoldAtWithoutTime", "hold-at 1 2", "s.txt:1: expected: hold-at X Y SECONDS"}),
    CaseName());

TEST(PlayScript, ParsesEveryCommandWithCommentsQuotesAndLineNumbers) {
    const char* text =
        "# warm-up\n"
        "wait 0.5   # half a second\n"
        "tap \"/Canvas/Hint Button\"\n"
        "tap-at 540 960\n"
        "drag /Canvas/Coin /Canvas/Cup\n"
        "drag-at 1 2 3 4\n"
        "scroll /Canvas/Grid -2.5\n"
        "type  twelve # not a comment \n"
        "key backspace\n"
        "screenshot shot.png\n"
        "dump-state state.json\n"
        "quit";
    PlayScript script;
    std::string error;
    ASSERT_TRUE(ParsePlayScript(text, "s.txt", script, error)) << error;
    // Twelve lines less the opening comment; the last one, quit, counts although no line break
    // follows it.
    ASSERT_EQ(script.commands.size(), 11u);
    using Kind = ScriptCommand::Kind;
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].path, "/Canvas/Hint Button");
    EXPECT_EQ(c[2].from, (Vector2{540, 960}));
    EXPECT_EQ(c[3].path, "/Canvas/Coin");
    EXPECT_EQ(c[3].toPath, "/Canvas/Cup");
    EXPECT_EQ(c[4].to, (Vector2{3, 4}));
    EXPECT_EQ(c[5].kind, Kind::Scroll);
    EXPECT_EQ(c[5].path, "/Canvas/Grid");
    // A scroll keeps its notches in seconds, the field a wait uses for its time; the sign must
    // survive.
    EXPECT_FLOAT_EQ(c[5].seconds, -2.5f);
    // type takes the rest of the line as it stands: # starts no comment here, while the two spaces
    // before the text and the one after it are dropped.
    EXPECT_EQ(c[6].text, "twelve # not a comment");
    EXPECT_EQ(c[7].key, Key::Backspace);
    EXPECT_EQ(c[8].kind, Kind::Screenshot);
    EXPECT_EQ(c[9].path, "state.json");
    EXPECT_EQ(c[10].kind, Kind::Quit);
    EXPECT_EQ(c[10].line, 12);
}

TEST(PlayScript, ParsesTheGesturesOfTurningAndDrawing) {
    const char* text =
        "drag-path 10 20 30 40 -50 60.5 # a bend\n"
        "drag-path /Canvas/Pad -10 0 10 0\n"
        "drag-arc \"/Canvas/Big Dial\" 250 90 -270\n"
        "hold /Canvas/Button 2.5\n"
        "hold-at 540 960 0\n";
    PlayScript script;
    std::string error;
    ASSERT_TRUE(ParsePlayScript(text, "s.txt", script, error)) << error;
    ASSERT_EQ(script.commands.size(), 5u);
    using Kind = ScriptCommand::Kind;
    // A copy, not a reference, because the erase below removes the first command from the list and
    // moves the others down by one.
    auto c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::DragPath);
    EXPECT_EQ(c[0].points, (std::vector<Vector2>{{10, 20}, {30, 40}, {-50, 60.5f}}));
    EXPECT_EQ(c[0].path, "");
    EXPECT_EQ(c[1].path, "/Canvas/Pad");
    EXPECT_EQ(c[1].points, (std::vector<Vector2>{{-10, 0}, {10, 0}}));
    // From here on index 1 is the third command: the arc was 2 and becomes 1, the two holds become
    // 2 and 3.
    c.erase(c.begin());
    EXPECT_EQ(c[1].kind, Kind::DragArc);
    EXPECT_EQ(c[1].path, "/Canvas/Big Dial");
    EXPECT_FLOAT_EQ(c[1].radius, 250);
    EXPECT_FLOAT_EQ(c[1].fromDegrees, 90);
    // The angles are kept as given, not wrapped into one turn: from 90 to -270 is a full turn of
    // 360 degrees, while -270 wrapped to 90 would leave no movement at all.
    EXPECT_FLOAT_EQ(c[1].toDegrees, -270);
    EXPECT_EQ(c[2].kind, Kind::Hold);
    EXPECT_EQ(c[2].path, "/Canvas/Button");
    EXPECT_FLOAT_EQ(c[2].seconds, 2.5f);
    EXPECT_EQ(c[3].kind, Kind::HoldAt);
    EXPECT_EQ(c[3].from, (Vector2{540, 960}));
    EXPECT_EQ(c[3].line, 5);
}

TEST(PlayScript, MissingFileIsAnError) {
    PlayScript script;
    std::string error;
    EXPECT_FALSE(LoadPlayScript("/nonexistent/script.txt", script, error));
    EXPECT_EQ(error, "cannot read play script /nonexistent/script.txt");
}

// A script that names an object the scene does not have stops there, and the run fails.
TEST(ScriptRunner, MissingObjectStopsTheRunNamingTheLine) {
    ScratchFolder folder;
    std::string file = (folder.Path() / "bad.txt").string();
    std::string dump = (folder.Path() / "never.json").string();
    std::ofstream(file) << "wait 0.1\ntap /Canvas/Nope\ndump-state " << dump << "\n";
    Options options;
    options.headless = true;
    options.contentDir = RIDDLEBOX_CONTENT_DIR;
    options.dataDir = (folder.Path() / "data").string();
    options.script = file;
    options.maxSeconds = 10;
    RegisterEngineComponents();
    Game::RegisterGameComponents();
    // The capture has to exist before the run to collect its errors. Stderr is off meanwhile, so
    // the expected error does not clutter the test output.
    LogCapture logs;
    Log::SetStderr(false);
    int code = RunAppWithScene(options, "scenes/demo.json");
    // The switch is global to the process and would otherwise stay off for the tests that follow.
    Log::SetStderr(true);
    // 1, where a script that does not parse makes the executable exit with 2.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(logs.HasError(file + ":2: no object at /Canvas/Nope"));
    EXPECT_FALSE(std::filesystem::exists(dump)) << "nothing after the bad line runs";
}

}  // namespace
}  // namespace Engine
