// Hidden things in small scenes played through the pointer: a cover dragged
// aside, a surface scratched away, and what each hides becoming usable only
// once enough of it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/hidden/hidden_thing.h"
#include "game/levels/hidden/scratch_surface.h"
#include "game/user_actions/probe.h"

namespace Resources::Scripts::Levels::Hidden {
namespace {

using Engine::Json;
using Engine::Vector2;
using Calls = std::vector<std::string>;

// Builds a prize spanning 400 to 600 on both axes with one cover over it, and wires the button,
// the reveal and the surface's clearing to a single log. Since they share that log, comparing its
// whole list checks the order of events as well as their number. The cover must be named Cover,
// the path the prize looks for.
class HiddenTest : public Engine::UiTest {
protected:
    // A 200 x 200 prize at (400, 400) with a button, under the given cover.
    void Build(Json cover, float revealAt = 0.6f) {
        Engine::RegisterActionProbe();
        Json prize = Engine::Box(
            "Prize", 400, 400, 200, 200,
            Json::array({Engine::ImageComponent(),
                         Json{{"type", "Button"}, {"onClick", {Engine::Wire("Mark", "prize")}}},
                         Json{{"type", "HiddenThing"},
                              {"covers", {"/Canvas/Cover"}},
                              {"revealAt", revealAt},
                              {"onRevealed", {Engine::Wire("Mark", "revealed")}}}}));
        // The cover comes after the prize in the list, which puts it on top, where it takes the
        // pointer first.
        Load(Engine::CanvasSceneWithLog(Json::array({prize, cover})));
        probe = h.Get<Engine::ActionProbe>("/Log");
        thing = h.Get<HiddenThing>("/Canvas/Prize");
        ASSERT_TRUE(probe && thing);
    }
    // Makes a scratchable cover. At 200 by 200 it has 100 cells, and what is left falls away once
    // 80 of them are gone.
    static Json Surface(float x, float y, float w, float hgt) {
        return Engine::Box("Cover", x, y, w, hgt,
                           Json::array({Json{{"type", "ScratchSurface"},
                                             {"cellSize", 20},
                                             {"brushRadius", 30},
                                             {"clearAt", 0.8},
                                             {"onCleared", {Engine::Wire("Mark", "cleared")}}}}));
    }

    Engine::ActionProbe* probe = nullptr;
    HiddenThing* thing = nullptr;
};

TEST_F(HiddenTest, ACoverDraggedAsideRevealsThePrizeWhichOnlyThenTakesATap) {
    // The cover spans 380 to 620, overlapping the prize by 20 units on each side.
    Build(Engine::Box("Cover", 380, 380, 240, 240, Json::array({Engine::ImageComponent(), Json{{"type", "DragMover"}}})));
    EXPECT_FLOAT_EQ(thing->RevealedFraction(), 0);
    // Moves the cover 120 units right, to 500 to 740, baring the prize from 400 to 500. That half
    // is short of the 0.6 needed.
    Drag({500, 500}, {620, 500});  // half of it shows: not enough
    EXPECT_NEAR(thing->RevealedFraction(), 0.5f, 0.11f);
    EXPECT_TRUE(probe->calls.empty());
    Tap({420, 500});  // the uncovered strip
    EXPECT_TRUE(probe->calls.empty()) << "a corner that peeks out cannot be chosen";

    // Takes the cover to 780 and beyond on both axes, clear of the prize.
    Drag({620, 500}, {900, 900});
    EXPECT_FLOAT_EQ(thing->RevealedFraction(), 1);
    EXPECT_EQ(probe->calls, (Calls{"revealed"}));
    Tap({500, 500});
    EXPECT_EQ(probe->calls, (Calls{"revealed", "prize"}));
    // Puts the cover exactly back over the prize, then away again, so a second reveal would show
    // up in the log.
    Drag({900, 900}, {500, 500});
    Drag({500, 500}, {900, 900});
    EXPECT_EQ(probe->calls, (Calls{"revealed", "prize"})) << "revealed once";
}

TEST_F(HiddenTest, AStrokeClearsAPathWithoutGapsAndTheRestFallsAwayAtClearAt) {
    Build(Surface(400, 400, 200, 200));
    auto* surface = h.Get<ScratchSurface>("/Canvas/Cover");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(h.Find("/Canvas/Cover")->ChildCount(), 100u) << "a 10 x 10 grid of 20-unit cells";
    Tap({500, 500});
    EXPECT_TRUE(probe->calls.empty()) << "the surface takes the press, not the prize";

    // One fast stroke in a single step across the middle row.
    Down({405, 500});
    // The pointer jumps 190 units in one event, so the cells between can only be cleared by
    // following the line from the last position to the new one.
    Move({595, 500});
    Up({595, 500});
    for (float x = 410; x < 600; x += 20) {
        EXPECT_FALSE(surface->CoversPoint({x, 505})) << "a gap at x " << x;
    }
    // This point is 90 units from the stroke, well outside the brush radius of 30.
    EXPECT_TRUE(surface->CoversPoint({410, 410})) << "far from the stroke";
    EXPECT_FALSE(surface->CoversPoint({300, 300})) << "outside the surface";
    const float afterOne = surface->ClearedFraction();
    // The brush sweeps a band about 60 units high out of 200, or roughly 0.3 of the surface. The
    // bounds are loose because the grid is coarse.
    EXPECT_GT(afterOne, 0.1f);
    EXPECT_LT(afterOne, 0.5f);
    EXPECT_NEAR(thing->RevealedFraction(), afterOne, 0.1f) << "the prize shows where the surface is gone";
    EXPECT_FALSE(surface->Cleared());

    // Five strokes 40 units apart, at 410 to 570, overlap because the brush covers 30 to either
    // side. They pass the 80 % mark, and the fraction of 1 below includes the remainder that fell
    // away.
    for (float y = 410; y < 600; y += 40) Drag({405, y}, {595, y}, 3);
    EXPECT_TRUE(surface->Cleared());
    EXPECT_FLOAT_EQ(surface->ClearedFraction(), 1);
    // The prize counts as shown at 60 %, before the surface falls away at 80 %.
    EXPECT_EQ(probe->calls, (Calls{"revealed", "cleared"}));
    Tap({500, 500});
    EXPECT_EQ(probe->calls, (Calls{"revealed", "cleared", "prize"})) << "the surface no longer takes the pointer";
}

TEST_F(HiddenTest, ABadSurfaceIsReportedAndHidesNothing) {
    Build(Json{{"name", "Cover"}, {"components", Json::array({Json{{"type", "ScratchSurface"}}})}});
    EXPECT_TRUE(h.Logs().AnyErrorContains("ScratchSurface on /Canvas/Cover: needs a rectangle"));
    // A cover that cannot work counts as no cover, so a broken scene leaves the prize usable and
    // not locked away for good.
    EXPECT_TRUE(thing->Revealed());
}

}  // namespace
}  // namespace Resources::Scripts::Levels::Hidden
