/*
 * Builds a level-select grid as scene JSON, loads it into a headless harness and checks what each
 * tile shows and what a tap on it does. A test stores the progress first, then loads the scene and
 * runs a frame, because the tiles are set up from the stored state as the scene starts. Taps go
 * through the queued pointer input, so they take the same way through buttons and covers as a real
 * one. Tiles are counted from 0 and levels from 1, so tile p stands for level p + 1. The last test
 * has the manager make the tiles from a template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/pointer_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/managers/level_select/level_select_manager.h"
#include "support/harness.h"

namespace Resources::Scripts::Managers::LevelSelect {
namespace {

using Engine::Harness;
using Engine::SceneObject;

// A grid of tiles laid out as the level-select panel lays them out: child 0 the
// button, 1 icons, 2 number labels, 3 done marks, 4 skipped marks, 5 the lock
// group, whose child 0 is the cover that takes a locked tile's taps; and the
// panel's progress label.
std::string GridScene(int tiles, const std::vector<std::string>& types) {
    auto inactive = [](std::string name) { return nlohmann::json{{"name", name}, {"active", false}}; };
    // The variants all start inactive, so any that a test finds active was switched on by the code
    // under test. Their names are the group's name plus the index, as in "Icons4".
    auto group = [&](std::string name, int variants, bool active) {
        nlohmann::json g{{"name", name}, {"active", active}, {"children", nlohmann::json::array()}};
        for (int i = 0; i < variants; ++i) g["children"].push_back(inactive(name + std::to_string(i)));
        return g;
    };
    nlohmann::json container{{"name", "Levels"}, {"children", nlohmann::json::array()}};
    for (int p = 0; p < tiles; ++p) {
        nlohmann::json numbers = group("Numbers", 2, true);
        // The "?" must be replaced by the level number, so a label that was never filled in fails
        // the text check.
        for (auto& label : numbers["children"]) label["components"] = {{{"type", "Text"}, {"text", "?"}}};
        nlohmann::json lock = group("Lock", 3, true);
        // Replaces the first inactive stub with a cover that is active from the start. Children 1
        // and 2 remain as the lock pictures: tile 4 shows Lock1 and tile 5 shows Lock2, that is 1
        // + p % 2.
        lock["children"][0] = {{"name", "Cover"},
                               {"rect", {{"size", {100, 100}}}},
                               {"components",
                                {{{"type", "Image"}},
                                 {{"type", "Button"}, {"pressScale", 1},
                                  {"onClick", {{{"target", "/Canvas/LevelSelect"}, {"component", "LevelSelectManager"},
                                                {"op", "ShakeSelectedLevel"}}}}}}}};
        // Tiles stand 120 apart and their buttons are 100 wide, so a tap at the centre of one
        // cannot touch its neighbour: tile 5 is centred on x = 660. The question types repeat when
        // there are fewer of them than tiles.
        nlohmann::json tile{
            {"name", "Tile" + std::to_string(p)},
            {"position", {60 + 120 * p, 900, 0}},
            {"components", {{{"type", "LevelContainerManager"}, {"questionType", types[static_cast<std::size_t>(p) % types.size()]}}}},
            {"children",
             {{{"name", "Button"},
               {"rect", {{"size", {100, 100}}}},
               {"components",
                {{{"type", "Image"}},
                 {{"type", "Button"},
                  {"onClick", {{{"target", "/Canvas/LevelSelect"}, {"component", "LevelSelectManager"}, {"op", "LoadSelectedLevel"}}}}}}}},
              group("Icons", 6, true), numbers, group("Done", 2, false), group("Skipped", 3, false),
              lock}}};
        container["children"].push_back(tile);
    }
    // The order matters to the template test, which reaches the canvas as objects[1], the panel as
    // its child 0 and the grid as the panel's child 0.
    nlohmann::json scene{{"objects",
                          {{{"name", "State"}, {"components", {{{"type", "GameManager"}}}}},
                           {{"name", "Canvas"},
                            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
                            {"children",
                             {{{"name", "LevelSelect"},
                               {"components", {{{"type", "LevelSelectManager"}, {"levelsContainer", "/Canvas/LevelSelect/Levels"},
                                                {"progressLabel", "/Canvas/LevelSelect/Progress"}}}},
                               {"children", {container, {{"name", "Progress"}, {"components", {{{"type", "Text"}}}}}}}}}}}}}};
    return scene.dump();
}

class LevelSelectTest : public ::testing::Test {
protected:
    // Reads the object's own flag, not that of its parents. That is why the tests check a group
    // and the variant inside it separately: Done0 can be active under a hidden Done.
    bool Active(const std::string& path) {
        SceneObject* o = h.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->ActiveSelf();
    }
    std::string Tile(int p) { return "/Canvas/LevelSelect/Levels/Tile" + std::to_string(p); }
    Harness h;
};

// With level 4 as the front, tiles 0 to 2 are behind it, tile 3 is the front, and tiles 4 and 5
// are locked. The skipped entry 2 is a level number, so its mark belongs on tile 1.
TEST_F(LevelSelectTest, FourUnlockedWithTwoSkipped) {
    h.Prefs().SetInt("LastLevelUnlocked", 4);
    h.Prefs().SetString("skippedLevels", "AQIAAAA=");  // [2]
    ASSERT_TRUE(h.LoadText(GridScene(6, {"Arithmetic", "Memory"})).faults.empty());
    h.Step();

    for (int p = 0; p < 6; ++p) {
        // The label variant alternates with the position: tile 3 uses Numbers1 and shows "4".
        std::string label = Tile(p) + "/Numbers/Numbers" + std::to_string(p % 2);
        EXPECT_TRUE(Active(label)) << p;
        EXPECT_EQ(h.Find(label)->GetComponent<Engine::Text>()->text, std::to_string(p + 1));
        EXPECT_TRUE(Active(Tile(p) + (p % 2 ? "/Icons/Icons4" : "/Icons/Icons0"))) << "Memory is icon 4";
    }
    EXPECT_TRUE(Active(Tile(0) + "/Done") && Active(Tile(0) + "/Done/Done0"));
    EXPECT_TRUE(Active(Tile(1) + "/Skipped") && Active(Tile(1) + "/Skipped/Skipped2")) << "position 1 is odd";
    EXPECT_FALSE(Active(Tile(1) + "/Done"));
    EXPECT_TRUE(Active(Tile(2) + "/Done/Done0"));
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(Active(Tile(p) + "/Lock")) << p;
    EXPECT_FALSE(Active(Tile(3) + "/Done") || Active(Tile(3) + "/Skipped")) << "the front is open without a mark";
    EXPECT_TRUE(Active(Tile(4) + "/Lock") && Active(Tile(4) + "/Lock/Lock1"));
    EXPECT_TRUE(Active(Tile(5) + "/Lock/Lock2"));
}

TEST_F(LevelSelectTest, MoreUnlockedThanTilesLocksNothing) {
    // The front would be tile 11, which does not exist here, so all three tiles count as done.
    h.Prefs().SetInt("LastLevelUnlocked", 12);
    h.LoadText(GridScene(3, {"Logic"}));
    h.Step();
    for (int p = 0; p < 3; ++p) {
        EXPECT_FALSE(Active(Tile(p) + "/Lock")) << p;
        EXPECT_TRUE(Active(Tile(p) + "/Done")) << p;
    }
}

TEST_F(LevelSelectTest, TheProgressLabelShowsTheFrontOfTheTiles) {
    struct Case {
        int lastUnlocked;
        int tiles;
        const char* shown;
    };
    // The last case has more levels unlocked than tiles, and the label stops at the tile count: 25
    // of 20 shows as "20 / 20".
    for (const Case& c : {Case{12, 20, "12 / 20"}, Case{1, 20, "1 / 20"}, Case{25, 20, "20 / 20"}}) {
        h.Relaunch();
        // Stored after the relaunch and before the scene is loaded, so the new GameManager starts
        // from this value and not from the previous case's.
        h.Prefs().SetInt("LastLevelUnlocked", c.lastUnlocked);
        ASSERT_TRUE(h.LoadText(GridScene(c.tiles, {"Logic"})).faults.empty());
        h.Step();
        EXPECT_EQ(h.Get<Engine::Text>("/Canvas/LevelSelect/Progress")->text, c.shown);
    }
}

// A tap on a locked tile lands on its cover, which wiggles the tile and loads nothing.
TEST_F(LevelSelectTest, ATapOnALockedTileShakesItAndLoadsNothing) {
    // Levels 1 to 3 are open, so tile 5, which is level 6, still has its lock and cover.
    h.Prefs().SetInt("LastLevelUnlocked", 3);
    ASSERT_TRUE(h.LoadText(GridScene(8, {"Logic"})).faults.empty());
    h.Step();
    Engine::PointerInput* input = &Engine::PointerInput::Install(h.GetRuntime());
    SceneObject* tile = h.Find(Tile(5));
    Engine::Vector2 at = h.Find(Tile(5) + "/Lock/Cover")->Position().XY();
    input->QueueDown(at);
    input->QueueUp(at);
    // A few frames, so that the tap is handled and the wiggle has time to turn the tile away from
    // zero.
    h.Step(4);
    EXPECT_GT(std::abs(tile->LocalEulerAngles().z), 1.0f) << "the tile wiggles";
    EXPECT_EQ(h.Find(Tile(4))->LocalEulerAngles().z, 0.0f) << "only the tapped tile";
    // Runs past the full length of the shake, so the angle must be back at exactly 0 and not
    // merely small.
    h.StepSeconds(LevelSelectManager::ShakeSeconds + 0.1);
    EXPECT_EQ(tile->LocalEulerAngles().z, 0.0f) << "and comes to rest upright";
    EXPECT_FALSE(h.Scenes().LoadPending());
}

TEST_F(LevelSelectTest, ClickOnATileLoadsItsLevel) {
    std::vector<Engine::SceneInfo> list;
    // The scene files do not exist on purpose: the failed load logs the path, and the number in it
    // tells which build index was requested. Index 0 is the intro, so tile 6 asks for index 7.
    for (int i = 0; i < 8; ++i) list.push_back({i ? "Level" : "Intro", "scenes/missing_" + std::to_string(i) + ".json"});
    h.Scenes().SetSceneList(list);
    h.Prefs().SetInt("LastLevelUnlocked", 8);  // open, so the tap reaches the button rather than the cover
    h.LoadText(GridScene(8, {"Geometry"}));
    h.Step();
    Engine::PointerInput* input = &Engine::PointerInput::Install(h.GetRuntime());
    SceneObject* button = h.Find(Tile(6) + "/Button");
    Engine::Vector2 at = button->Position().XY();
    input->QueueDown(at);
    input->QueueUp(at);
    h.Step();
    // The button's onClick entry carries no tile number, so the selected object is what tells the
    // tiles apart.
    EXPECT_EQ(Engine::EventSystem::CurrentSelected(), button);
    EXPECT_TRUE(h.Logs().AnyErrorContains("scenes/missing_7.json")) << "build index 7 was asked for";
}

// The grid made from a template: one tile per level of the scene list, each
// with the icon its list entry names; an entry with an unknown type is logged
// and its tile shows no icon.
TEST(LevelSelectTemplate, OneTilePerListedLevelWithTheListsQuestionType) {
    Harness h;
    std::vector<Engine::SceneInfo> list{{"Intro", "scenes/intro.json"},
                                        {"Level1", "scenes/a.json", {{"questionType", "Memory"}}},
                                        {"Level2", "scenes/b.json", {{"questionType", "Geometry"}}},
                                        {"Level3", "scenes/c.json", {{"questionType", "Riddle"}}}};
    h.Scenes().SetSceneList(list);
    nlohmann::json scene = nlohmann::json::parse(GridScene(1, {"Logic"}));
    nlohmann::json& panel = scene["objects"][1]["children"][0];
    // This is a copy, taken before the next line empties the grid. Starting from an empty grid
    // means that the tiles counted later were all made from the template.
    nlohmann::json tile = panel["children"][0]["children"][0];
    panel["children"][0]["children"] = nlohmann::json::array();
    tile["name"] = "Template";
    tile["active"] = false;
    panel["children"].push_back(tile);
    panel["components"][0]["tileTemplate"] = "/Canvas/LevelSelect/Template";
    ASSERT_TRUE(h.LoadText(scene.dump()).faults.empty());
    h.Step();

    SceneObject* grid = h.Find("/Canvas/LevelSelect/Levels");
    // Four entries are listed, but the intro at index 0 is not a level and gets no tile.
    ASSERT_EQ(grid->ChildCount(), 3u);
    const std::string tiles = "/Canvas/LevelSelect/Levels/";
    EXPECT_TRUE(h.Find(tiles + "Level01/Icons/Icons4")->ActiveSelf()) << "Memory";
    EXPECT_TRUE(h.Find(tiles + "Level02/Icons/Icons2")->ActiveSelf()) << "Geometry";
    // An unknown type costs the tile its icon and nothing else: the number label is still filled
    // in, as checked below.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_FALSE(h.Find(tiles + "Level03/Icons")->GetChild(k)->ActiveSelf()) << k;
    EXPECT_TRUE(h.Logs().AnyErrorContains("Level3: question type \"Riddle\" has no icon"));
    // Level 3 sits at position 2, which is even, so its number is in the first label variant.
    EXPECT_EQ(h.Find(tiles + "Level03/Numbers/Numbers0")->GetComponent<Engine::Text>()->text, "3");
    EXPECT_FALSE(h.Find("/Canvas/LevelSelect/Template")->ActiveSelf()) << "the template stays hidden";
}

}  // namespace
}  // namespace Resources::Scripts::Managers::LevelSelect
