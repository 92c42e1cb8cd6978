// The chess board: the timed placement and reset of the colours, and the
// judging of picks against the wheel, with picks tapped through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/levels/chess_and_wheels/figure_manager.h"
#include "game/levels/chess_and_wheels/wheel_fortune_manager.h"
#include "game/levels/chess_and_wheels/wooden_chess_manager.h"
#include "game/user_actions/probe.h"

namespace Resources::Scripts::Levels::Level85 {
namespace {

using Engine::Json;
using Calls = std::vector<std::string>;

// The waiting figures' colours; "Pink" is none of the six, "" is empty.
const std::vector<std::string> WaitingColors = {"Red", "Purple", "Green", "Blue", "Yellow", "Orange", "Pink", ""};
constexpr int PlaceCount = 9;  // one more than the figures: the last place is never filled
// The order is that of FigureColorIndex: red, purple, green, blue, yellow, orange. The picked
// pictures use the same index, so blue is tint 3 and Picture3.
const char* const Tints[] = {"#FF0000FF", "#800080FF", "#00FF00FF", "#0000FFFF", "#FFFF00FF", "#FF8000FF"};

// "#rrggbbaa" as the tint table reads it.
Engine::Color FieldColor(const char* hex) {
    // Skipping the # leaves eight hex digits, with red in the top byte and alpha in the lowest.
    // "#FF8000FF" gives 1, 128/255, 0 and 1.
    unsigned long v = std::stoul(std::string(hex + 1), nullptr, 16);
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::string PlacePath(int i) { return "/Canvas/Places/Place" + std::to_string(i); }
std::string PicturePath(int k) { return "/Canvas/Picked/Picture" + std::to_string(k); }

class ChessTest : public Engine::UiTest {
protected:
    // The probe type has to be registered before Open() loads a scene whose log object uses it.
    void SetUp() override { Engine::RegisterActionProbe(); }

    // Builds a whole board around one WoodenChessManager: eight waiting figures, nine places, six
    // hidden pictures and a wheel. The seed is set before the load, so it decides the order in
    // which the figures land. A test may call this again to start over with another seed.
    void Open(uint64_t seed = 5) {
        Engine::Random::Seed(seed);
        Json waiting = Json::array(), places = Json::array(), pictures = Json::array();
        Json waitingPaths = Json::array(), placePaths = Json::array();
        for (std::size_t i = 0; i < WaitingColors.size(); ++i) {
            waiting.push_back(Engine::Box("Figure" + std::to_string(i), 100.0f * static_cast<float>(i), 1500, 80, 80,
                                          Json::array({Engine::ImageComponent(),
                                                       Json{{"type", "FigureManager"}, {"color", WaitingColors[i]}}})));
            waitingPaths.push_back("/Canvas/Waiting/Figure" + std::to_string(i));
        }
        // Every place starts with the name "Keep", which no waiting figure has, so a place that
        // was not filled can be recognised. A tap on a place reports to the board through
        // NewFigurePicked.
        for (int i = 0; i < PlaceCount; ++i) {
            Json figure{{"type", "FigureManager"},
                        {"color", "Keep"},
                        {"userPickedFigure", {Json{{"target", "/Canvas/Board"},
                                                   {"component", "WoodenChessManager"},
                                                   {"op", "NewFigurePicked"}}}}};
            // The starting tint is 0.2, 0.4, 0.6 at about half alpha, unlike any entry in the tint
            // table, which shows whether a landing changed the colour, the alpha or both.
            places.push_back(Engine::Box("Place" + std::to_string(i), 110.0f * static_cast<float>(i), 1000, 100, 100,
                                         Json::array({Engine::ImageComponent({{"color", "#33669980"}}), figure})));
            placePaths.push_back(PlacePath(i));
        }
        // The pictures lie on top of each other and start hidden, so a shown one is the board's
        // doing. They take no pointer hits.
        for (int k = 0; k < 6; ++k) {
            Json picture = Engine::Box("Picture" + std::to_string(k), 0, 0, 100, 100,
                                       Json::array({Engine::ImageComponent({{"raycastTarget", false}})}));
            picture["active"] = false;
            pictures.push_back(picture);
        }
        // The three board events write "placed", "wrong" and "right" into the log, which turns the
        // order of events into a list the tests can compare.
        Json board = Engine::Box("Board", 0, 0, 10, 10,
                                 Json::array({Json{{"type", "WoodenChessManager"},
                                                   {"figuresToDrop", waitingPaths},
                                                   {"droppedFigureColors", Tints},
                                                   {"dropAreas", placePaths},
                                                   {"dice", "/Canvas/Wheel"},
                                                   {"pickedFigures", "/Canvas/Picked"},
                                                   {"allFiguresPlaced", {Engine::Wire("Mark", "placed")}},
                                                   {"userPickedWrongColor", {Engine::Wire("Mark", "wrong")}},
                                                   {"userPickedRightColor", {Engine::Wire("Mark", "right")}}}}));
        // The wheel gets no direction and no button, because these tests never spin it; they write
        // its colour name directly.
        Load(Engine::CanvasSceneWithLog(Json::array(
            {board, Engine::Box("Waiting", 0, 0, 1080, 1920, Json::array(), waiting),
             Engine::Box("Places", 0, 0, 1080, 1920, Json::array(), places),
             Engine::Box("Picked", 100, 300, 100, 100, Json::array(), pictures),
             Engine::Box("Wheel", 500, 500, 100, 100, Json::array({Json{{"type", "WheelFortuneManager"}}}))})));
    }

    // These look their object up on each call instead of keeping a pointer, since Open() can
    // replace the scene within one test.
    WoodenChessManager& Board() { return *h.Get<WoodenChessManager>("/Canvas/Board"); }
    WheelFortuneManager& Wheel() { return *h.Get<WheelFortuneManager>("/Canvas/Wheel"); }
    FigureManager& Place(int i) { return *h.Get<FigureManager>(PlacePath(i)); }
    Engine::Color PlaceColor(int i) { return h.Get<Engine::Image>(PlacePath(i))->color; }
    const Calls& Log() { return h.Get<Engine::ActionProbe>("/Log")->calls; }
    bool PictureShown(int k) { return h.Find(PicturePath(k))->ActiveSelf(); }
    int ShownPictures() {
        int n = 0;
        for (int k = 0; k < 6; ++k) n += PictureShown(k) ? 1 : 0;
        return n;
    }
    // Places are 100 wide and 110 apart, so Place2 starts at 220 and is tapped at 270, 1050.
    void TapPlace(int i) { Tap({110.0f * static_cast<float>(i) + 50, 1050}); }
    // The board place that holds the figure of this colour (after the placement).
    int PlaceOf(const std::string& color) {
        // The last place is left out because it is never filled and would still answer to "Keep".
        for (int i = 0; i + 1 < PlaceCount; ++i) {
            if (Place(i).color == color) return i;
        }
        ADD_FAILURE() << "expected a place with \"" << color << "\", got none";
        return 0;
    }
    // Six seconds take the board past the landing and the reset to white, so "placed" is already
    // the first log entry in tests that use this. Setting the name stands for a wheel that has
    // stopped.
    void PlaceAndSpin(const std::string& wheelColor) {
        h.StepSeconds(6);
        Wheel().currentlyPickedColor = wheelColor;
    }
};

TEST_F(ChessTest, FiguresLandAfterTwoSecondsInARandomOrderAndFadeToWhite) {
    std::vector<std::vector<int>> orders;
    // Each seed reloads the scene, so all timings below start from zero again.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        Open(seed);
        // The landing is bracketed between 1.9 and 2.1 seconds: nothing has moved at the first
        // look, and everything has at the second.
        h.StepSeconds(1.9);
        EXPECT_EQ(Place(0).color, "Keep");
        EXPECT_TRUE(h.Find("/Canvas/Waiting/Figure0")->ActiveSelf());
        h.StepSeconds(0.2);

        // Entry i is the index of the figure that landed on place i. The last entry belongs to the
        // spare place and is cut off, leaving eight.
        std::vector<int> order(Board().Placement().begin(), Board().Placement().end() - 1);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Once sorted, the entries must be exactly 0 to 7, which proves that each figure landed
        // once and none was lost or doubled.
        for (int i = 0; i < static_cast<int>(sorted.size()); ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
        orders.push_back(order);
        for (int i = 0; i + 1 < PlaceCount; ++i) {
            const std::string& color = WaitingColors[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
            EXPECT_EQ(Place(i).color, color);
            int k = FigureColorIndex(color);
            // "Pink" and the empty name have no tint, so their places keep the red, green and blue
            // they had. The alpha still goes to 1, as for every filled place.
            Engine::Color expected = k >= 0 ? FieldColor(Tints[k]) : Engine::Color{0.2f, 0.4f, 0.6f, 1};
            EXPECT_NEAR(PlaceColor(i).r, expected.r, 1e-3f) << color;
            EXPECT_NEAR(PlaceColor(i).g, expected.g, 1e-3f) << color;
            EXPECT_NEAR(PlaceColor(i).b, expected.b, 1e-3f) << color;
            EXPECT_FLOAT_EQ(PlaceColor(i).a, 1) << color;
        }
        for (std::size_t f = 0; f < WaitingColors.size(); ++f) {
            EXPECT_FALSE(h.Find("/Canvas/Waiting/Figure" + std::to_string(f))->ActiveSelf());
        }
        // The spare place keeps its name and its tint until the reset.
        EXPECT_EQ(Place(PlaceCount - 1).color, "Keep");
        EXPECT_FLOAT_EQ(PlaceColor(PlaceCount - 1).a, 128.0f / 255.0f);
        EXPECT_TRUE(Log().empty());

        // This brings the clock to 5.3 seconds and the next step to 5.7, so the reset and its
        // "placed" event have to fall between the two.
        h.StepSeconds(3.2);
        EXPECT_TRUE(Log().empty());
        h.StepSeconds(0.4);
        EXPECT_EQ(Log(), Calls{"placed"});
        // The reset covers all nine places, the spare one included.
        for (int i = 0; i < PlaceCount; ++i) EXPECT_EQ(PlaceColor(i), (Engine::Color{1, 1, 1, 1})) << i;
    }
    // std::unique drops only neighbouring duplicates, so the orders are sorted first. What remains
    // is the number of different orders, and more than one is enough.
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1) << "the order changes with the draw";
}

// The wheel's name is still empty here. The second tap matters: had the first been taken as a
// peek, the second would have logged "wrong".
TEST_F(ChessTest, APickBeforeTheWheelHasStoppedChangesNothing) {
    Open();
    h.StepSeconds(6);
    TapPlace(PlaceOf("Red"));
    TapPlace(PlaceOf("Red"));
    EXPECT_EQ(Log(), Calls{"placed"});
    EXPECT_EQ(ShownPictures(), 0);
    EXPECT_FALSE(Place(PlaceOf("Red")).alreadyPicked);
}

TEST_F(ChessTest, ARightPickShowsItsPictureForGoodEveryTime) {
    Open();
    PlaceAndSpin("Blue");
    TapPlace(PlaceOf("Blue"));
    EXPECT_EQ(Log(), (Calls{"placed", "right"}));
    // Two seconds is longer than the 1.2 a wrong pick's picture stays, so a picture still in sight
    // is there for good.
    h.StepSeconds(2);
    EXPECT_TRUE(PictureShown(3));
    EXPECT_EQ(ShownPictures(), 1);
    // A right pick does not use the figure up; the same place answers "right" again.
    TapPlace(PlaceOf("Blue"));
    EXPECT_EQ(Log(), (Calls{"placed", "right", "right"}));
}

TEST_F(ChessTest, TheFirstWrongPickOfAFigureIsAPeekTheNextOnesCount) {
    Open();
    PlaceAndSpin("Purple");
    int green = PlaceOf("Green");
    // The first miss logs nothing. It only sets alreadyPicked on this figure and shows its picture
    // for a moment.
    TapPlace(green);
    EXPECT_EQ(Log(), Calls{"placed"});
    EXPECT_TRUE(Place(green).alreadyPicked);
    EXPECT_TRUE(PictureShown(2));
    h.StepSeconds(1.1);
    EXPECT_TRUE(PictureShown(2));
    h.StepSeconds(0.2);
    EXPECT_FALSE(PictureShown(2)) << "a wrong pick shows its picture for 1.2 seconds";

    // Both taps count, so the peek is given once and is not renewed after a counted miss.
    TapPlace(green);
    TapPlace(green);
    EXPECT_EQ(Log(), (Calls{"placed", "wrong", "wrong"}));
    EXPECT_TRUE(PictureShown(2));

    // The peek belongs to the figure and not to the round: Orange gets its own even after Green
    // has cost two wrong answers.
    TapPlace(PlaceOf("Orange"));
    EXPECT_EQ(Log(), (Calls{"placed", "wrong", "wrong"})) << "another figure starts with a peek";
    h.StepSeconds(1.3);
    EXPECT_EQ(ShownPictures(), 0);
}

TEST_F(ChessTest, NamesOutsideTheSixShowNoPictureAndAnEmptyNameAlwaysMatches) {
    Open();
    PlaceAndSpin("Yellow");
    // "Pink" follows the same rule as the six colours, a peek and then a wrong answer, only
    // without a picture to show.
    TapPlace(PlaceOf("Pink"));
    TapPlace(PlaceOf("Pink"));
    EXPECT_EQ(Log(), (Calls{"placed", "wrong"}));
    EXPECT_EQ(ShownPictures(), 0);
    // An empty string is contained in every string, so this place is right on its first tap
    // whatever the wheel says.
    TapPlace(PlaceOf(""));
    EXPECT_EQ(Log(), (Calls{"placed", "wrong", "right"}));
    EXPECT_EQ(ShownPictures(), 0);
}

TEST_F(ChessTest, TheWheelsNameIsMatchedByContainment) {
    Open();
    // The figure's name is looked for inside the wheel's name. "RedOrange" contains both "Orange"
    // and "Red", so both picks are right at the first tap and both pictures stay.
    PlaceAndSpin("RedOrange");
    TapPlace(PlaceOf("Orange"));
    TapPlace(PlaceOf("Red"));
    EXPECT_EQ(Log(), (Calls{"placed", "right", "right"}));
    EXPECT_TRUE(PictureShown(0));
    EXPECT_TRUE(PictureShown(5));
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Level85
