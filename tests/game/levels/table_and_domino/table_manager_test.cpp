/*
 * Checks how a table of cells is filled and judged, on a small canvas with two pictures and three
 * cells. Drops reach the TableManager in two ways: Put calls it directly, which suits the judging
 * cases, while Drag goes through the pointer and the pictures' own drop wiring. CheckAnswer then
 * sends its verdict through the wired actions to a probe, which lists "right" or "wrong" in the
 * order they came. SetUp loads a fresh scene for each test, so fills and verdicts do not carry
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/levels/table_and_domino/table_manager.h"
#include "game/user_actions/probe.h"
#include "support/case_name.h"

namespace Engine {
namespace {

using Resources::Scripts::Levels::Level87::TableManager;
using Calls = std::vector<std::string>;

// Pictures and right answers are both built from this prefix, so the same fruit gives the same
// sprite path on either side.
const std::string Fruits = "Graphics/Textures/Levels/Level1/Fruits/";

// The action each picture fires when it lands on a cell. It finds the table by path and the
// operation by name, so these strings must match the scene built in SetUp.
Json Drop() { return Json{{"target", "/Canvas/Table"}, {"component", "TableManager"}, {"op", "NewItemDropped"}}; }

Json Picture(const std::string& name, float x, const std::string& sprite) {
    Json p = Box(name, x, 200, 120, 120,
                 Json::array({ImageComponent({{"sprite", Fruits + sprite}}),
                              Json{{"type", "DragAndDrop"},
                                   {"dropAreas", {"/Canvas/CellA", "/Canvas/CellB", "/Canvas/CellC"}},
                                   {"itemDroppedOverDropArea", {Drop()}}}}));
    // With the pivot in the middle, the position is the picture's centre, so a drag that starts at
    // (300, 200) takes hold of Apple in its middle.
    p["rect"]["pivot"] = {0.5, 0.5};
    return p;
}

// Cells A and B belong to the answer (an apple and a banana); C does not.
// Empty cells are transparent teal.
Json Cell(const std::string& name, float x, const std::string& answer) {
    // The last two digits are the alpha, 00 here, which lets a test tell an empty cell from a
    // filled one.
    Json components = Json::array({ImageComponent({{"color", "#30a0a000"}})});
    // Without an answer the cell gets no TableCellManager at all: it still takes drops, but
    // nothing in it says which picture would be right.
    if (!answer.empty()) components.push_back(Json{{"type", "TableCellManager"}, {"correctSpriteAnswer", Fruits + answer}});
    Json c = Box(name, x, 1000, 200, 200, components);
    c["rect"]["pivot"] = {0.5, 0.5};
    return c;
}

class TableTest : public UiTest {
protected:
    void SetUp() override {
        // The probe has to be registered before Load, since the scene contains one under /Log.
        RegisterActionProbe();
        Load(CanvasSceneWithLog(Json::array({
            Json{{"name", "Table"},
                 {"components", Json::array({Json{{"type", "TableManager"},
                                                  {"elementsToPlace", {"/Canvas/Apple", "/Canvas/Banana"}},
                                                  {"correctCellAnswers", {"/Canvas/CellA", "/Canvas/CellB"}},
                                                  {"rescalePlacedElements", true},
                                                  {"placedElementRescale", {0.9, 0.9, 1}},
                                                  {"answerIsWrong", {Wire("Mark", "wrong")}},
                                                  {"answerIsCorrect", {Wire("Mark", "right")}}}})}},
            Cell("CellA", 200, "01_apple"), Cell("CellB", 540, "02_banana"), Cell("CellC", 880, ""),
            Picture("Apple", 300, "01_apple"), Picture("Banana", 700, "02_banana")})));
        table = h.Get<TableManager>("/Canvas/Table");
        probe = h.Get<ActionProbe>("/Log");
        ASSERT_NE(table, nullptr);
    }
    // Skips the pointer, so the picture itself never moves and one picture can be put into several
    // cells in a row.
    void Put(const std::string& picture, const std::string& cell) {
        table->NewItemDropped(h.Find("/Canvas/" + picture), h.Find("/Canvas/" + cell));
    }

    // Both are null until SetUp has loaded the scene and looked them up.
    TableManager* table = nullptr;
    ActionProbe* probe = nullptr;
};

// One way to fill the table, with the single verdict that CheckAnswer should then give.
struct TableCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> drops;  // (picture, cell), in order
    const char* expected;
};

class TableCheckTest : public TableTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableCheckTest, ExactlyTheRightCellsWithTheirPicturesPass) {
    for (const auto& [picture, cell] : GetParam().drops) Put(picture, cell);
    table->CheckAnswer();
    // Comparing the whole list also proves that the drops alone send no verdict: one check gives
    // exactly one entry.
    EXPECT_EQ(probe->calls, Calls{GetParam().expected});
}

// The filled cells must be exactly the right ones, each showing its own picture. Three filled
// cells against two right ones is wrong even when both right ones are correct. The last picture
// dropped in a cell counts: CellA takes Banana, then Apple, and passes. A repeated drop does not
// add its cell again, so Apple twice in CellA plus Banana in CellB is still two cells.
INSTANTIATE_TEST_SUITE_P(
    Fills, TableCheckTest,
    ::testing::Values(TableCase{"NothingFilled", {}, "wrong"},
                      TableCase{"BothRight", {{"Apple", "CellA"}, {"Banana", "CellB"}}, "right"},
                      TableCase{"OneRightCellMissing", {{"Apple", "CellA"}}, "wrong"},
                      TableCase{"AnExtraCellBesidesTheRightOnes",
                                {{"Apple", "CellA"}, {"Banana", "CellB"}, {"Apple", "CellC"}}, "wrong"},
                      TableCase{"PicturesSwapped", {{"Banana", "CellA"}, {"Apple", "CellB"}}, "wrong"},
                      TableCase{"WrongPictureThenTheRightOne",
                                {{"Banana", "CellA"}, {"Banana", "CellB"}, {"Apple", "CellA"}}, "right"},
                      TableCase{"SameDropTwiceCountsTheCellOnce",
                                {{"Apple", "CellA"}, {"Apple", "CellA"}, {"Banana", "CellB"}}, "right"},
                      TableCase{"WrongCellInsteadOfARightOne", {{"Apple", "CellA"}, {"Banana", "CellC"}}, "wrong"}),
    Engine::CaseName());

// An empty list of right cells matches an empty table, so the first check passes. Once CellC is
// filled there is one cell too many, and the second check fails.
TEST_F(TableTest, WithNoRightCellsAnEmptyTablePasses) {
    table->correctCellAnswers.clear();
    table->CheckAnswer();
    Put("Apple", "CellC");
    table->CheckAnswer();
    EXPECT_EQ(probe->calls, (Calls{"right", "wrong"}));
}

TEST_F(TableTest, ADraggedPictureLeavesACopyAndJumpsBack) {
    SceneObject* apple = h.Find("/Canvas/Apple");
    SceneObject* cell = h.Find("/Canvas/CellC");
    // This drag takes the whole path: the pointer, the picture's DragAndDrop, then the wired
    // NewItemDropped.
    Drag({300, 200}, {880, 1000});
    Drag({300, 200}, {880, 1000});  // the same picture again: it was back at its start
    auto* image = cell->GetComponent<Image>();
    EXPECT_EQ(image->sprite, apple->GetComponent<Image>()->sprite);
    EXPECT_EQ(image->color.a, 1) << "a filled cell is opaque";
    EXPECT_NEAR(image->color.r, 0x30 / 255.0f, 1e-4f) << "and keeps its tint";
    EXPECT_NEAR(image->color.g, 0xa0 / 255.0f, 1e-4f);
    // The scale is set, not multiplied: after two drops it is still 0.9, not 0.81.
    EXPECT_EQ(cell->LocalScale(), (Vector3{0.9f, 0.9f, 1}));
    EXPECT_EQ(apple->Position().XY(), (Vector2{300, 200}));
    // Two drops into one cell leave a single entry in the list.
    EXPECT_EQ(table->FilledCells(), std::vector<SceneObject*>{cell});
    Drag({700, 200}, {880, 1000});
    EXPECT_EQ(image->sprite, h.Find("/Canvas/Banana")->GetComponent<Image>()->sprite) << "the newer picture shows";
}

}  // namespace
}  // namespace Engine
