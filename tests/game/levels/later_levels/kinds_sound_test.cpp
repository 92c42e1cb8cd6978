// The sounds of the turning, drawing, word and hidden-thing levels, heard on
// the silent audio backend: the launch managers, the real level scenes, and
// the pointer moved frame by frame through the real input path.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_input.h"
#include "game/levels/drawing/stroke_pad.h"
#include "game/levels/turning/turn_dial.h"
#include "support/launch.h"
#include "support/script_play.h"

namespace {

using Resources::Scripts::Levels::Drawing::StrokePad;
using Resources::Scripts::Levels::Turning::TurnDial;

constexpr const char* CardPath = "/Canvas/LevelElementsPanel/Puzzle/Board/Card";        // level 68
constexpr const char* EquationPath = "/Canvas/LevelElementsPanel/Puzzle/Board/Equation";  // level 71
constexpr const char* Tick = "sfx/dial_tick";
constexpr const char* Pen = "sfx/pen_loop";

// Opens a real level on the silent backend, moves the pointer one event per frame and reads the
// backend's voices and start count. OpenLevel must come before any pointer helper, because it sets
// the input they use.
class KindsSoundTest : public Engine::LaunchTest {
protected:
    void SetUp() override { Launch(); }
    void OpenLevel(int number) {
        char name[32];
        // Pads the number to two digits, so 68 gives level_68.json.
        std::snprintf(name, sizeof name, "level_%02d.json", number);
        std::ifstream file(Engine::ContentDir() / "scenes" / name);
        std::stringstream text;
        text << file.rdbuf();
        Engine::LoadReport report = h.LoadText(text.str(), "Level" + std::to_string(number), number);
        // The streamed message is evaluated only on failure, so front is not called on an empty
        // fault list.
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        h.StepSeconds(1);
        input = &Engine::PointerInput::Install(h.GetRuntime());
    }
    Engine::SilentAudioBackend& Silent() {
        // The cast is unchecked and holds only while the harness runs on the silent backend.
        return static_cast<Engine::SilentAudioBackend&>(h.GetRuntime().Service<Engine::AudioSystem>()->Backend());
    }
    // The voices of `clip` sounding now.
    int Sounding(const std::string& clip) {
        int n = 0;
        // Adds 1 for each matching voice. Paused voices are counted too, which the pen test relies
        // on when it expects one voice that is paused.
        for (const auto& [id, voice] : Silent().Voices()) n += voice.clip == clip;
        return n;
    }
    // Gives the first match, or null if there is none, so callers assert on Sounding first. Look
    // the voice up afresh after a step, since it may have ended.
    const Engine::SilentAudioBackend::Voice* Voice(const std::string& clip) {
        for (const auto& [id, voice] : Silent().Voices()) {
            if (voice.clip == clip) return &voice;
        }
        return nullptr;
    }
    // The point `degrees` round the centre of the object at `path`.
    Engine::Vector2 Round(const char* path, float radius, float degrees) {
        const Engine::Vector2 c = h.Find(path)->Position().XY();
        // Zero degrees lies on the positive x side and 90 on the positive y side; cos and sin need
        // radians.
        const float r = degrees * 3.14159265f / 180;
        return {c.x + radius * std::cos(r), c.y + radius * std::sin(r)};
    }
    // A queued event takes effect only when the frame is stepped, so each of these three helpers
    // costs one frame.
    void Down(Engine::Vector2 p) { input->QueueDown(p), h.Step(); }
    void Move(Engine::Vector2 p) { input->QueueMove(p), h.Step(); }
    void Up(Engine::Vector2 p) { input->QueueUp(p), h.Step(); }
    // Turns the card from `from` to `to` degrees, `by` degrees a frame; the
    // sounds started meanwhile.
    int TurnCard(float from, float to, float by) {
        // Counts starts of any clip, so an expected 0 also rules out sounds other than the tick.
        const int before = Silent().StartCount();
        const float dir = to > from ? 1 : -1;
        // Starts one step past from, where the pointer already is. From 80 to 96 by 4 it visits
        // 84, 88, 92 and 96. The small margin keeps the last step when rounding carries the angle
        // slightly past to.
        for (float a = from + dir * by; dir * (to - a) > -1e-3f; a += dir * by) Move(Round(CardPath, 180, a));
        return Silent().StartCount() - before;
    }

    Engine::PointerInput* input = nullptr;
};

TEST_F(KindsSoundTest, TheDialTicksOnceAtEachStepItReachesAndNotForAWobbleOnIt) {
    OpenLevel(68);
    Down(Round(CardPath, 180, 0));
    // At 80 the card is already nearer to 90 than to 0, so the tick must follow the step actually
    // reached, not the one a release would snap to.
    EXPECT_EQ(TurnCard(0, 80, 4), 0) << "no step reached yet";
    EXPECT_EQ(TurnCard(80, 96, 4), 1) << "90 reached";
    EXPECT_EQ(Sounding(Tick), 1);
    EXPECT_EQ(TurnCard(96, 84, 4) + TurnCard(84, 96, 4) + TurnCard(96, 86, 2), 0) << "to and fro across 90: still the one step";
    // Starting at 86 the card passes 90 once more, and that stays silent; the single start belongs
    // to 180.
    EXPECT_EQ(TurnCard(86, 190, 4), 1) << "180 reached";
    Up(Round(CardPath, 180, 190));
    EXPECT_NEAR(h.Get<TurnDial>(CardPath)->Angle(), 180, 0.01f);
    // The tick heard at 180 began a few frames earlier and has to have run out by now for this to
    // read 0.
    EXPECT_EQ(Sounding(Tick), 0) << "snapping back to 180 does not tick again";
    EXPECT_EQ(Sounding("sfx/win"), 1) << "right: the level's own win sound";
}

TEST_F(KindsSoundTest, AReleaseSnappingIntoTheNextStepTicksAndAWrongAngleSoundsTheLoss) {
    OpenLevel(68);
    Down(Round(CardPath, 180, 0));
    EXPECT_EQ(TurnCard(0, 60, 4), 0);
    // 60 is 30 degrees from 90 and 60 from 0, so the release snaps forward to a step the drag
    // never reached.
    Up(Round(CardPath, 180, 60));
    EXPECT_EQ(Sounding(Tick), 1) << "it clicks into 90";
    EXPECT_EQ(Sounding("sfx/lose"), 1) << "wrong: the level's own lose sound";
}

TEST_F(KindsSoundTest, AFineStepTurnedFastTicksAtMostOncePerMoveAndNoFasterThanTheGap) {
    OpenLevel(68);
    // Set on the live dial after loading, so the level's scene keeps its own step.
    h.Get<TurnDial>(CardPath)->snapStep = 2;
    Down(Round(CardPath, 180, 0));
    EXPECT_EQ(TurnCard(0, 40, 40), 1) << "twenty steps in one move: one tick";
    // 6 degrees a frame for a second: three steps a frame, a tick at most
    // every MinTickGap.
    const int ticks = TurnCard(40, 400, 6);
    // The turn covers 360 degrees at 6 a frame, which makes 60 frames. Their total time divided by
    // the smallest gap is how many ticks fit.
    const double most = 60 * Engine::Harness::FrameTime / TurnDial::MinTickGap;
    // One extra tick is allowed at the edge of the interval. The lower bound gives two away, as
    // ticks can fall only on whole frames and may come later than the gap permits.
    EXPECT_LE(ticks, most + 1);
    EXPECT_GE(ticks, most - 2) << "still a ratchet, not silence";
}

TEST_F(KindsSoundTest, ThePenSoundsWhileInkGoesDownRestsWhenTheFingerStandsAndStopsWhenItLifts) {
    OpenLevel(71);
    const Engine::Vector2 c = h.Find(EquationPath)->Position().XY();
    Down(c);
    EXPECT_EQ(Sounding(Pen), 0) << "a press alone draws nothing";
    for (int i = 1; i <= 10; ++i) Move({c.x + 4.0f * i, c.y});
    // Asserted, not just expected, because the next lines dereference the voice.
    ASSERT_EQ(Sounding(Pen), 1);
    EXPECT_TRUE(Voice(Pen)->loop);
    EXPECT_FALSE(Voice(Pen)->paused);
    // Steps frames with the finger down but no move events, just past the rest time.
    h.StepSeconds(StrokePad::PenRestSeconds + 0.05);
    ASSERT_EQ(Sounding(Pen), 1);
    EXPECT_TRUE(Voice(Pen)->paused) << "a finger held still is quiet";
    Move({c.x + 50, c.y + 5});
    EXPECT_FALSE(Voice(Pen)->paused) << "and moving again sounds again";
    EXPECT_EQ(Sounding(Pen), 1) << "the same voice, not a second one";
    Up({c.x + 50, c.y + 5});
    EXPECT_EQ(Sounding(Pen), 0) << "lifted: the pen stops";
    // The next stroke sounds again.
    Down(c);
    for (int i = 1; i <= 5; ++i) Move({c.x, c.y + 6.0f * i});
    EXPECT_EQ(Sounding(Pen), 1);
    Up({c.x, c.y + 30});
    EXPECT_EQ(Sounding(Pen), 0);
}

// A level, a play script for it and the clip that script should start.
struct Picked {
    const char* name;
    int level;
    const char* script;
    const char* clip;
};

class KindsSoundPlays : public KindsSoundTest, public ::testing::WithParamInterface<Picked> {};

// The sound is there just after the gesture and was not there at the start.
TEST_P(KindsSoundPlays, TheGestureSoundsItsClip) {
    OpenLevel(GetParam().level);
    EXPECT_EQ(Sounding(GetParam().clip), 0) << "nothing at the start";
    ASSERT_TRUE(Engine::PlayScriptText(h, GetParam().script));
    // Read straight after the script, without stepping further, as a short clip could end in the
    // meantime. Exactly 1 also fails if the gesture starts the clip twice.
    EXPECT_EQ(Sounding(GetParam().clip), 1);
}

// The names become test name suffixes, so they must be unique and alphanumeric. Scripts end in a
// newline like those played elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Levels, KindsSoundPlays,
    ::testing::Values(Picked{"AWordTappedInTheQuestion", 63, "tap /Canvas/LevelElementsPanel/Words/wrong\n", "sfx/pick"},
                      Picked{"ALeafPushedOffTheComb", 66, "drag-at 310 1079 200 420\n", "sfx/reveal"}),
    [](const ::testing::TestParamInfo<Picked>& p) { return std::string(p.param.name); });

}  // namespace
