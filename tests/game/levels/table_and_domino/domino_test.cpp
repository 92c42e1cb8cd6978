/*
 * Tests a domino whose two halves are filled by dropping dots on them. Each half has a generator
 * that counts the drops and lays the dots out as a die face, and a manager compares the two counts
 * with the required ones and fires a right or wrong event, which the probe records. Most tests
 * report drops to a generator directly; the last one drags a dot, so that the drop areas and the
 * event wiring are covered as well. Component pointers are fetched after the scene is loaded,
 * since they belong to its objects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/levels/table_and_domino/domino_manager.h"
#include "game/levels/table_and_domino/domino_number_generator.h"
#include "game/user_actions/probe.h"
#include "support/case_name.h"

namespace Engine {
namespace {

using Resources::Scripts::Levels::Level89::DominoManager;
using Resources::Scripts::Levels::Level89::DominoNumberGenerator;
using Calls = std::vector<std::string>;

const std::string Fruits = "Graphics/Textures/Levels/Level1/Fruits/";

// A half at (x, 1000): child 0 "Dots" carries the generator and the nine
// inactive dot places, child 1 the question mark. Its dots A, B and C have
// three different looks.
Json Half(const std::string& name, float x) {
    // References in the scene are full paths, so the half's name has to go into each of them; the
    // same builder then serves both halves.
    const std::string path = "/Canvas/" + name;
    Json places = Json::array();
    Json placeRefs = Json::array();
    for (int i = 0; i < DominoNumberGenerator::DotPlaces; ++i) {
        // The places lie in a plain row, 20 apart. The tests go by place number, so the row need
        // not look like a die face.
        Json place = Box("Place" + std::to_string(i), 20.0f * static_cast<float>(i), 0, 20, 20,
                         Json::array({ImageComponent({{"raycastTarget", false}})}));
        place["active"] = false;
        places.push_back(place);
        placeRefs.push_back(path + "/Dots/Place" + std::to_string(i));
    }
    // Dots are named after their half, such as "TopDotA", and stand directly below the canvas
    // rather than inside the half.
    Json dotRefs = Json::array();
    for (const char* d : {"A", "B", "C"}) dotRefs.push_back("/Canvas/" + name + "Dot" + d);
    Json dots = Box("Dots", 0, 0, 200, 200,
                    Json::array({Json{{"type", "DominoNumberGenerator"},
                                      {"elementsToPlace", dotRefs},
                                      {"questionMarkImage", path + "/QuestionMark"},
                                      {"formingDots", placeRefs}}}),
                    places);
    // The question mark covers the middle 100 by 100 of the half, which is where the drag test
    // releases its dot; it is therefore no raycast target.
    return Box(name, x, 1000, 200, 200, Json::array({ImageComponent()}),
               Json::array({dots, Box("QuestionMark", 50, 50, 100, 100,
                                      Json::array({ImageComponent({{"raycastTarget", false}})}))}));
}

// A dot accepts its own half as its one drop area and reports to that half's generator, so the two
// halves cannot receive each other's dots by dragging.
Json Dot(const std::string& half, const std::string& letter, float x, const std::string& sprite) {
    Json d = Box(half + "Dot" + letter, x, 300, 60, 60,
                 Json::array({ImageComponent({{"sprite", Fruits + sprite}}),
                              Json{{"type", "DragAndDrop"},
                                   {"dropAreas", {"/Canvas/" + half}},
                                   {"itemDroppedOverDropArea",
                                    {Json{{"target", "/Canvas/" + half + "/Dots"},
                                          {"component", "DominoNumberGenerator"},
                                          {"op", "NewItemDropped"}}}}}}));
    // A pivot in the middle makes the dot's position its centre, so a drag can start at the same
    // (x, 300) that the test later compares with.
    d["rect"]["pivot"] = {0.5, 0.5};
    return d;
}

class DominoTest : public UiTest {
protected:
    void SetUp() override {
        RegisterActionProbe();
        Load(CanvasSceneWithLog(Json::array({
            Json{{"name", "Domino"},
                 {"components", Json::array({Json{{"type", "DominoManager"},
                                                  {"firstDominoHalf", "/Canvas/Top"},
                                                  {"secondDominoHalf", "/Canvas/Bottom"},
                                                  {"requiredFirstHalfNumber", 6},
                                                  {"requiredSecondHalfNumber", 2},
                                                  {"answerIsWrong", {Wire("Mark", "wrong")}},
                                                  {"answerIsCorrect", {Wire("Mark", "right")}}}})}},
            Half("Top", 200), Half("Bottom", 600),
            Dot("Top", "A", 100, "01_apple"), Dot("Top", "B", 200, "02_banana"), Dot("Top", "C", 300, "03_cherry"),
            Dot("Bottom", "A", 600, "01_apple"), Dot("Bottom", "B", 700, "02_banana"),
            Dot("Bottom", "C", 800, "03_cherry")})));
        top = h.Get<DominoNumberGenerator>("/Canvas/Top/Dots");
        bottom = h.Get<DominoNumberGenerator>("/Canvas/Bottom/Dots");
        probe = h.Get<ActionProbe>("/Log");
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
    }
    // Reports the same dot any number of times without moving it, and a count of 0 drops nothing.
    // No drop area is passed, so the generator must manage without one.
    void DropOn(DominoNumberGenerator* half, const std::string& dot, int times = 1) {
        for (int i = 0; i < times; ++i) half->NewItemDropped(h.Find("/Canvas/" + dot), nullptr);
    }
    // Collects the numbers of the places that are active. A set compares directly with the
    // expected face, whatever order the case lists it in.
    std::set<int> Active(const std::string& half) {
        std::set<int> out;
        for (int i = 0; i < DominoNumberGenerator::DotPlaces; ++i) {
            if (h.Find("/Canvas/" + half + "/Dots/Place" + std::to_string(i))->ActiveSelf()) out.insert(i);
        }
        return out;
    }
    // Look gives the picture at a place and DotLook the picture of a dot, so comparing the two
    // tells which dot ended up where.
    SpriteRef Look(const std::string& half, int place) {
        return h.Find("/Canvas/" + half + "/Dots/Place" + std::to_string(place))->GetComponent<Image>()->sprite;
    }
    SpriteRef DotLook(const std::string& dot) { return h.Find("/Canvas/" + dot)->GetComponent<Image>()->sprite; }

    DominoNumberGenerator* top = nullptr;
    DominoNumberGenerator* bottom = nullptr;
    ActionProbe* probe = nullptr;
};

struct FaceCase {
    int dots;
    std::set<int> active;
};

class DominoFaceTest : public DominoTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(DominoFaceTest, EachCountShowsItsDieFace) {
    DropOn(top, "TopDotA", GetParam().dots);
    EXPECT_EQ(top->timesDotDropped, GetParam().dots);
    EXPECT_EQ(Active("Top"), GetParam().active);
    EXPECT_FALSE(h.Find("/Canvas/Top/QuestionMark")->ActiveSelf());
    EXPECT_TRUE(Active("Bottom").empty()) << "the other half is untouched";
}

// Each face replaces the one before rather than adding to it: one dot uses place 7, two use 6 and
// 8, and three drop those two for 2, 5 and 7. From six on the face stays the same, while
// timesDotDropped goes on counting, as the cases with 7 and 9 show.
INSTANTIATE_TEST_SUITE_P(Counts, DominoFaceTest,
                         ::testing::Values(FaceCase{1, {7}}, FaceCase{2, {6, 8}}, FaceCase{3, {2, 5, 7}},
                                           FaceCase{4, {0, 2, 3, 5}}, FaceCase{5, {0, 2, 3, 5, 7}},
                                           FaceCase{6, {0, 1, 2, 3, 4, 5}}, FaceCase{7, {0, 1, 2, 3, 4, 5}},
                                           FaceCase{9, {0, 1, 2, 3, 4, 5}}),
                         [](const ::testing::TestParamInfo<FaceCase>& p) {
                             return std::to_string(p.param.dots) + "Dots";
                         });

TEST_F(DominoTest, MovingDotsKeepTheirOwnLook) {
    EXPECT_TRUE(h.Find("/Canvas/Top/QuestionMark")->ActiveSelf());
    DropOn(top, "TopDotA");
    DropOn(top, "TopDotB");
    DropOn(top, "TopDotC");
    EXPECT_EQ(Look("Top", 2), DotLook("TopDotB"));
    EXPECT_EQ(Look("Top", 5), DotLook("TopDotA"));
    EXPECT_EQ(Look("Top", 7), DotLook("TopDotC"));
    // The face for four has no place 7, so the cherry that sat there moves to place 0 and the
    // newly dropped apple takes place 3.
    DropOn(top, "TopDotA");
    EXPECT_EQ(Look("Top", 0), DotLook("TopDotC")) << "the centre dot moved to the corner";
    EXPECT_EQ(Look("Top", 3), DotLook("TopDotA"));
}

struct VerdictCase {
    const char* name;
    int topDots;
    int bottomDots;
    const char* expected;
};

class DominoCheckTest : public DominoTest, public ::testing::WithParamInterface<VerdictCase> {};

// A verdict is expected even when nothing was dropped. Comparing the whole list also makes sure
// that one check fires one event.
TEST_P(DominoCheckTest, BothHalvesMustHoldTheirRequiredCount) {
    DropOn(top, "TopDotA", GetParam().topDots);
    DropOn(bottom, "BottomDotB", GetParam().bottomDots);
    h.Get<DominoManager>("/Canvas/Domino")->CheckAnswer();
    EXPECT_EQ(probe->calls, Calls{GetParam().expected});
}

// The seven-dot case shows the same face as six but must fail, so the manager has to compare the
// counts and not the visible dots. The swapped case, 2 and 6, has the right sum and still fails,
// because each half has its own required number.
INSTANTIATE_TEST_SUITE_P(Verdicts, DominoCheckTest,
                         ::testing::Values(VerdictCase{"SixAndTwo", 6, 2, "right"},
                                           VerdictCase{"NothingDropped", 0, 0, "wrong"},
                                           VerdictCase{"ASeventhDotLooksLikeSixButFails", 7, 2, "wrong"},
                                           VerdictCase{"HalvesSwapped", 2, 6, "wrong"},
                                           VerdictCase{"SecondHalfShort", 6, 1, "wrong"}),
                         Engine::CaseName());

TEST_F(DominoTest, ADraggedDotCountsAndJumpsBackToBeUsedAgain) {
    // (200, 300) is the centre of TopDotB and (300, 1100) the middle of the top half. The second
    // and third drags start from the same point, so they find the dot only if it has jumped back.
    for (int i = 0; i < 3; ++i) Drag({200, 300}, {300, 1100});
    EXPECT_EQ(top->timesDotDropped, 3);
    EXPECT_EQ(h.Find("/Canvas/TopDotB")->Position().XY(), (Vector2{200, 300}));
    Drag({200, 300}, {700, 1100});  // the other half is no drop area of this dot
    EXPECT_EQ(bottom->timesDotDropped, 0);
    EXPECT_EQ(top->timesDotDropped, 3);
}

}  // namespace
}  // namespace Engine
