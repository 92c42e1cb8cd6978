// --check-content on the shipped content and on a copy broken in every way a
// player would notice: each fault is reported with its file, and one fault
// never hides the others.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app_session.h"
#include "engine/core/log.h"
#include "engine/app/register_engine.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sdl_text_measure.h"
#include "game/checks/content_checks.h"
#include "game/register_game.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct CheckRun {
    int faults = 0;
    std::string output;
};

// Runs the content check on the given folder and captures its report in a string. The component
// types and the checks are registered before CheckContent is called. Stderr logging is off for the
// duration, so the deliberately broken data does not flood the test output, and it is switched on
// again before returning.
CheckRun Check(const fs::path& content) {
    Engine::Log::SetStderr(false);
    Engine::RegisterEngineComponents();
    RegisterGameComponents();
    RegisterContentChecks();
    // The fonts come from the folder under test, so a copy is measured with its own fonts.
    Engine::TtfTextMeasure measure(Engine::FontSet::Standard(content));
    Engine::Options options;
    options.contentDir = content.string();
    std::ostringstream out;
    CheckRun run;
    // The measure is handed over only if it is usable; otherwise the check gets a null pointer.
    run.faults = Engine::CheckContent(options, out, measure.Usable() ? &measure : nullptr);
    run.output = out.str();
    Engine::Log::SetStderr(true);
    return run;
}

// Json::parse throws on malformed text, and also on the empty stream left by a file that could not
// be opened.
Json Read(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The temporary stream is closed at the end of the statement, so the file is complete before
// anything reads it again.
void Write(const fs::path& file, const Json& j) { std::ofstream(file) << j.dump(1); }

// Replaces the first occurrence of the text and leaves any later ones. The text must match the
// file exactly, spaces included; if it is not found, the test fails here and the file stays as it
// was.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

// Returns a reference into the document, so callers change or erase members in place and then
// write the whole document back.
Json& Entry(Json& items, const std::string& member, const std::string& value) {
    for (Json& item : items) {
        if (item[member] == value) return item;
    }
    // Records the failure without throwing; the first item is returned because a reference has to
    // refer to something.
    ADD_FAILURE() << "no " << member << " " << value;
    return items[0];
}

TEST(ContentCheck, TheShippedContentIsFine) {
    CheckRun run = Check(Engine::ContentDir());
    // On failure the whole report is printed, which names the faults found in the shipped files.
    EXPECT_EQ(run.faults, 0) << run.output;
}

TEST(ContentCheck, ABrokenCopyShowsEveryFaultWithItsFile) {
    Engine::ScratchFolder scratch;
    const fs::path content = scratch.Path() / "content";
    // The faults below are written into this copy, so the shipped folder keeps its contents for
    // the other tests.
    fs::copy(Engine::ContentDir(), content, fs::copy_options::recursive);
    const fs::path ui = content / "Localization/Ui", questions = content / "Localization/Questions";

    // Three levels more than the shipped ones, without question entries; a
    // missing scene, a file listed twice, a type without an icon.
    Json list = Read(content / "scenes/scene_list.json");
    const int shipped = static_cast<int>(list["scenes"].size()) - 1;  // all but the intro
    // Level numbers are counted from the shipped total, so the test follows when levels are added.
    // With 21 list entries, shipped is 20 and level(1) is "21".
    auto level = [&](int offset) { return std::to_string(shipped + offset); };
    for (int n = shipped + 1; n <= shipped + 3; ++n) {
        std::string file = "scenes/level_" + std::to_string(n) + ".json";
        // Each new level is a copy of level 20 with its own number. The copies are taken before
        // level 20 is edited further down, so they do not carry that later fault.
        Json scene = Read(content / "scenes/level_20.json");
        scene["objects"][0]["overrides"][0]["components"]["LevelManager"]["levelNumber"] = std::to_string(n);
        Write(content / file, scene);
        list["scenes"].push_back({{"name", "Level" + std::to_string(n)}, {"file", file}, {"questionType", "Logic"}});
    }
    // No file of this name is written, so this entry is the missing scene.
    list["scenes"].push_back({{"name", "Level" + level(4)}, {"file", "scenes/level_999.json"}, {"questionType", "Logic"}});
    // Points to the file written for the first added level. That file exists, so the fault is the
    // double listing and not a missing scene.
    list["scenes"].push_back({{"name", "Level" + level(5)}, {"file", "scenes/level_" + level(1) + ".json"}, {"questionType", "Logic"}});
    // Entry 0 is the intro, so index 2 is Level2, the name the expected line carries.
    list["scenes"][2]["questionType"] = "Riddles";
    Write(content / "scenes/scene_list.json", list);

    // German: a missing key, an extra one, an empty one, one still marked untranslated,
    // a level entry without its second hint, a caption too long for the header.
    Json de = Read(ui / "language_de.json");
    // A reference into de: the changes made through it are what gets written out below.
    Json& items = de["items"];
    items.erase(std::find_if(items.begin(), items.end(), [](const Json& i) { return i["key"] == "key_ok_button"; }));
    items.push_back({{"key", "key_typo_button"}, {"value", "Tippfehler"}});
    // Each German fault is put on a different key or question, so one cannot mask another and each
    // has its own expected line.
    Entry(items, "key", "key_cancel_button")["value"] = "";
    Entry(items, "key", "key_next_button")["untranslated"] = true;
    Write(ui / "language_de.json", de);
    Json deQuestions = Read(questions / "language_de.json");
    Entry(deQuestions["questions"], "id", "4").erase("hint_2");
    // The expected line quotes this caption as the header shows it, with the level number in front
    // and in capitals. It stops early, so the rest of the message is not pinned down.
    Entry(deQuestions["questions"], "id", "5")["caption"] = "eine Überschrift, die viel zu lang für die Kopfzeile ist";
    Write(questions / "language_de.json", deQuestions);
    // A language the game can select with only one of its two files.
    Write(ui / "language_fr.json", Read(ui / "language_en.json"));

    // The mixer lacks the sound-effects parameter.
    Write(content / "audio/mixer.json", Json::parse(R"({"groups": [{"name": "Music", "parameter": "MusicVolume"}]})"));

    // Scenes: a missing sprite, an override naming no object, a control under the
    // raised bar, and data of a wrong type.
    Edit(content / "scenes/level_01.json", "ui/button_primary", "ui/no_such_sprite");
    Edit(content / "scenes/level_02.json", "\"path\": \"LevelElementsPanel/Header\"", "\"path\": \"LevelElementsPanel/Heading\"");
    Edit(content / "scenes/level_20.json", "\"anchoredPosition\": [540, 570]", "\"anchoredPosition\": [540, 300]");
    // With the name no longer a string, the report cannot spell out the object's path; the
    // expected line has "?" in its place.
    Edit(content / "scenes/level_03.json", "\"name\": \"Answers\"", "\"name\": 3");

    // A single run over the folder with the faults in it together, which is what shows that one
    // does not hide another.
    CheckRun run = Check(content);
    // Pieces of text to look for in the report, in no required order. Of the three added levels,
    // one is looked up in the English questions and another in the German ones.
    const std::vector<std::string> expected = {
        "Localization/Questions/language_en.json: no entry \"" + level(1) + "\" for Level" + level(1),
        "Localization/Questions/language_de.json: no entry \"" + level(3) + "\" for Level" + level(3),
        "scenes/level_999.json: cannot be read",
        "scenes/scene_list.json: scenes/level_" + level(1) + ".json is listed twice (Level" + level(1) + " and Level" +
            level(5) + ")",
        "scenes/scene_list.json: Level2: question type \"Riddles\" has no icon",
        "Localization/Ui/language_de.json: no \"key_ok_button\"",
        "Localization/Ui/language_de.json: \"key_typo_button\" is not in the English file",
        "Localization/Ui/language_de.json: \"key_cancel_button\" is empty",
        "Localization/Ui/language_de.json: \"key_next_button\" is still marked untranslated",
        "Localization/Questions/language_de.json: entry \"4\" (Level4) has no hint_2",
        "scenes/level_05.json: /Canvas/LevelElementsPanel/Header/Caption: the de text \"5. EINE ÜBERSCHRIFT",
        "Localization/Questions/language_fr.json: missing, but the other file of \"fr\" exists",
        "audio/mixer.json: no group exposes \"SoundFXVolume\"",
        "ui/no_such_sprite",
        "scenes/level_02.json: /(LevelFrame): override path \"LevelElementsPanel/Heading\" is not in prefab LevelFrame",
        "scenes/level_20.json: /Canvas/LevelElementsPanel/Puzzle/CheckButton: with the tallest banner",
        "scenes/level_03.json: /Canvas/LevelElementsPanel/?: \"name\" must be a string, got an integer",
    };
    // EXPECT rather than ASSERT, so one test run lists each missing line.
    for (const std::string& line : expected) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // A lower bound, because one edit can cause several faults: three levels were added without
    // question entries, but just two of those gaps are listed above.
    EXPECT_GE(run.faults, static_cast<int>(expected.size()));
}

}  // namespace
}  // namespace Game
