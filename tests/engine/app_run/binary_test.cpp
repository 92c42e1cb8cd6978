// The riddlebox executable as a person runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/preferences.h"
#include "support/level_run.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

// Success is exit code 0 and a refused command line is 2. The output is searched only for the
// option names, so the help text and the rest of the message may be reworded freely.
TEST(Binary, HelpAndBadOptions) {
    BinaryRun help = RunBinary("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    BinaryRun bad = RunBinary("--no-such-option");
    EXPECT_EQ(bad.code, 2) << bad.output;
    EXPECT_NE(bad.output.find("--no-such-option"), std::string::npos) << bad.output;
}

TEST(Binary, HeadlessScriptOnTheGameWritesADump) {
    ScratchFolder folder;
    std::string script = (folder.Path() / "s.txt").string();
    std::string dump = (folder.Path() / "state.json").string();
    std::string shot = (folder.Path() / "intro.png").string();
    std::ofstream(script) << "wait 0.5\nscreenshot " << shot << "\ndump-state " << dump << "\nquit\n";
    // The script quits after about half a second; the limit of 30 only ends a run that never gets
    // to quit.
    BinaryRun r = RunBinary("--headless --max-seconds 30 --ads off --window 270x480 --data-dir '" +
                            (folder.Path() / "data").string() + "' --script '" + script + "'");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json state = ReadJson(dump);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["scene"]["buildIndex"], 0);
    EXPECT_EQ(state["scene"]["name"], "Intro");
    EXPECT_FALSE(state["objects"].empty());
    EXPECT_TRUE(state["preferences"].is_object());
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Stored keys and values that are not UTF-8 (typed text: input_field_test) reach
// the dump replaced (U+FFFD), never as an abort.
TEST(Binary, DumpReplacesStoredBytesThatAreNotUtf8) {
    ScratchFolder folder;
    {
        // The store must lie where the run below looks for it, ./data seen from the scratch
        // folder. The inner block destroys the store object before the binary opens the same file.
        auto store = Preferences::Open(folder.Path() / "data" / Preferences::FileName);
        // Three bytes are broken, each in its own way: 0xFF never occurs in UTF-8, 0xE9 opens a
        // three-byte sequence but a space follows, and 0xC3 opens a two-byte sequence at the end
        // of the string.
        store->SetString("note\xff", "caf\xe9 \xc3");
    }
    std::ofstream(folder.Path() / "s.txt") << "wait 0.5\ndump-state state.json\nquit\n";
    BinaryRun r = RunBinary("--headless --max-seconds 30 --ads off --data-dir ./data --script s.txt", folder.Path());
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json state = ReadJson(folder.Path() / "state.json");
    ASSERT_TRUE(state.is_object());
    const std::string replacement = "\xef\xbf\xbd";
    // Each broken byte becomes one replacement and the space after 0xE9 survives. The empty
    // default makes a missing key a plain mismatch instead of an exception.
    EXPECT_EQ(state["preferences"].value("note" + replacement, std::string()), "caf" + replacement + " " + replacement);
}

TEST(Binary, ScriptErrorsAndBadLevelsExitNonZero) {
    ScratchFolder folder;
    std::string script = (folder.Path() / "s.txt").string();
    std::ofstream(script) << "wait 0.1\nfly away\n";
    BinaryRun bad = RunBinary("--headless --data-dir '" + folder.Path().string() + "' --script '" + script + "'");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find(script + ":2: unknown command 'fly'"), std::string::npos) << bad.output;

    BinaryRun level = RunBinary("--headless --max-seconds 1 --data-dir '" + folder.Path().string() + "' --level 100000");
    EXPECT_EQ(level.code, 2) << level.output;
}

// Runs that used to hang or to do nothing and exit 0 are refused at start, saying why.
TEST(Binary, RunsThatCouldNeverEndOrDoNothingAreRefused) {
    ScratchFolder folder;
    std::ofstream(folder.Path() / "forever.txt") << "wait 1\nwait 1e39\nquit\n";
    std::filesystem::create_directory(folder.Path() / "scripts");
    struct Case {
        std::string args;
        std::string message;
    };
    // 1e39 is above the largest float, about 3.4e38; steps of 1e-30 would need 1e30 of them to
    // pass one second; no clock is ever greater than or equal to nan; 18446744073709551615 is 2^64
    // - 1, the largest unsigned 64-bit number.
    const Case cases[] = {
        {"--script forever.txt", "forever.txt:2: wait takes a number from 0 to 3600, not '1e39'"},
        {"--script scripts", "cannot read play script scripts: it is a folder"},
        {"--dt 1e-30 --max-seconds 1", "--dt takes a number from 0.001 to 1, not 1e-30"},
        {"--max-seconds nan", "--max-seconds takes a number from 0 to 1000000, not nan"},
        {"--seed -1", "--seed takes a whole number from 0 to 18446744073709551615, not -1"},
    };
    for (const Case& c : cases) {
        BinaryRun r = RunBinary("--headless --ads off --data-dir ./data " + c.args, folder.Path());
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        // With the program name in front and the line break behind, the search matches only when
        // nothing follows the message on its line.
        EXPECT_NE(r.output.find("riddlebox: " + c.message + "\n"), std::string::npos) << c.args << "\n" << r.output;
    }
}

// Holds whether or not the real content has faults at the moment: the output and the exit code
// only have to agree, 0 with the fine message and 1 with a fault count. Output with neither phrase
// fails.
TEST(Binary, CheckContentReportsAndExitsByWhatItFound) {
    BinaryRun r = RunBinary("--check-content");
    bool fine = r.output.find("content is fine") != std::string::npos;
    EXPECT_TRUE(fine || r.output.find("fault(s)") != std::string::npos) << r.output;
    EXPECT_EQ(r.code, fine ? 0 : 1) << r.output;
}

// Builds a small content folder with two separate faults, an unknown component type and a file
// that is not JSON. Both must be in one output, so the check has to go on after the first.
TEST(Binary, CheckContentFindsABrokenScene) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::filesystem::create_directories(folder.Path() / "Localization");
    std::ofstream(folder.Path() / "scenes" / "scene_list.json")
        << R"({"scenes": [{"name": "Intro", "file": "scenes/intro.json"}]})";
    std::ofstream(folder.Path() / "scenes" / "intro.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})";
    std::ofstream(folder.Path() / "Localization" / "broken.json") << "{ not json";
    BinaryRun r = RunBinary("--check-content --content '" + folder.Path().string() + "'");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("NoSuchComponent"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("broken.json: not valid JSON"), std::string::npos) << r.output;
}

// Values of the wrong JSON type in a copy of the real content once aborted the
// check (an uncaught type error, exit 134); each is now one fault line.
TEST(Binary, CheckContentReportsValuesOfTheWrongType) {
    ScratchFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(RIDDLEBOX_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // An object level 1 adds to its frame is named by a number.
    std::string level1 = ReadJson(content / "scenes/level_01.json").dump();
    // dump() writes JSON without spaces, so this search works however the file itself is laid out.
    // If the text were missing, replace would throw on npos; the assertion stops with a clearer
    // failure.
    std::size_t grid = level1.find(R"("name":"Grid")");
    ASSERT_NE(grid, std::string::npos);
    // A bare 7 keeps the file valid JSON, so it gets through the parser and only a check of the
    // type can object.
    level1.replace(grid, std::string(R"("name":"Grid")").size(), R"("name":7)");
    std::ofstream(content / "scenes/level_01.json") << level1;
    // The first listener of level 2 names its component by a number.
    std::string level2 = ReadJson(content / "scenes/level_02.json").dump();
    std::size_t at = level2.find(R"("component":"MenuManager")");
    ASSERT_NE(at, std::string::npos);
    level2.replace(at, std::string(R"("component":"MenuManager")").size(), R"("component":5)");
    std::ofstream(content / "scenes/level_02.json") << level2;
    // A number beyond double's range in a localization file.
    std::ofstream(content / "Localization/Ui/language_de.json") << R"({"items": [{"key": "k", "value": 1e999}]})";

    BinaryRun r = RunBinary("--check-content --content " + Quoted(content));
    EXPECT_NE(r.output.find("scenes/level_01.json: /Canvas/LevelElementsPanel/Answers/?: \"name\" must be a string, got "
                            "an integer"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("a listener needs \"target\" (object path), \"component\" and \"op\" (strings)"),
              std::string::npos)
        << r.output;
    // 1e999 is well-formed by the JSON grammar, yet the parser refuses it because no double can
    // hold it; so it is reported as a parse failure and not as a wrong type.
    EXPECT_NE(r.output.find("Localization/Ui/language_de.json: not valid JSON: number overflow"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(" fault(s)"), std::string::npos) << r.output;
    EXPECT_EQ(r.code, 1) << r.output;
}

TEST(Binary, CheckContentFindsTextsNoFontDraws) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::filesystem::create_directories(folder.Path() / "Localization" / "Ui");
    std::ofstream(folder.Path() / "scenes" / "scene_list.json")
        << R"({"scenes": [{"name": "Intro", "file": "scenes/intro.json"}]})";
    // A Yi syllable in a scene's label; the other labels are drawable.
    std::ofstream(folder.Path() / "scenes" / "intro.json") << R"({"objects": [
        {"name": "A", "components": [{"type": "Text", "text": "fine: العربية 日本語 Русский"}]},
        {"name": "B", "components": [{"type": "Text", "text": "box \uA000"}]}]})";
    std::ofstream(folder.Path() / "Localization" / "Ui" / "language_xx.json")
        << "{\"items\": [{\"key\": \"key_ok\", \"value\": \"ok \U00013000\"}, {\"key\": \"k\", \"value\": \"ok\"}]}";
    BinaryRun r = RunBinary("--check-content --content '" + folder.Path().string() + "'");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("scenes/intro.json.objects[1].components[0].text: no font draws U+A000"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Localization/Ui/language_xx.json.items[0].value: no font draws U+13000"), std::string::npos)
        << r.output;
    // Arabic, Japanese and Russian in the first object must raise no fault, which guards against a
    // check that flags every character outside Latin.
    EXPECT_EQ(r.output.find("objects[0]"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace Engine
