/*
 * Runs a FrameSequencer over three small sprites and checks which sprite shows in which frame and
 * when the end is reported. Load builds the scene and leaves the stepping to Watch, which records
 * each change of the shown sprite after those of earlier calls. The end arrives through the
 * scene's animationFinished call as a mark on the Recorder, whose frame number is compared with
 * that of the last sprite. Delays are half a second, and the checks allow about one frame of
 * lateness, since a sprite can change only when a frame runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/animation/frame_sequencer.h"
#include "recorder.h"
#include "support/harness.h"

namespace Engine {
namespace {

using Animation::FrameSequencer;

// A content folder of its own with three tiny sprites, sprites/anim/{a,b,c}.svg.
class SpriteContent {
public:
    SpriteContent() {
        std::filesystem::create_directories(Root() / "sprites" / "anim");
        for (const char* name : {"a", "b", "c"}) {
            // The temporary stream is closed at the end of this statement, so each file is
            // complete before the harness is given the folder.
            std::ofstream(Root() / "sprites" / "anim" / (std::string(name) + ".svg"))
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";
        }
    }
    const std::filesystem::path& Root() const { return _dir.Path(); }

private:
    ScratchFolder _dir;
};

// Frame and time are taken after the step that brought the change, so they belong to the frame in
// which the sprite first shows.
struct Change {
    std::string sprite;  // "" for none
    std::uint64_t frame;
    double time;
};

class FrameSequencerTest : public ::testing::Test {
protected:
    // The scene text names the Recorder type, so it is registered before a test calls Load.
    void SetUp() override { RegisterRecorder(); }

    // `sprites` is a JSON list of addresses; withImage false leaves the Image off.
    void Load(const std::string& sprites, bool endless, bool active = true, bool withImage = true) {
        std::string json = R"({"objects": [
          {"name": "Flip", "active": )" + std::string(active ? "true" : "false") + R"(, "components": [)" +
                           (withImage ? R"({"type": "Image"}, )" : "") +
                           R"({"type": "FrameSequencer", "objectSprites": )" + sprites +
                           R"(, "frameDelay": 0.5, "endlessAnimation": )" + (endless ? "true" : "false") + R"(,
             "animationFinished": [{"target": "/Log", "component": "Recorder", "op": "Mark", "arg": "finished"}]}]},
          {"name": "Log", "components": [{"type": "Recorder"}]}]})";
        auto report = h.LoadText(json);
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        flip = h.Find("/Flip");
        image = flip->GetComponent<Image>();
        log = h.Get<Recorder>("/Log");
    }

    std::string Shown() const {
        return image && image->sprite ? image->sprite->Name() : "";
    }

    // Steps frame by frame, noting every change of the shown sprite.
    void Watch(double seconds) {
        // Starting from what is shown now keeps a sprite left over from an earlier call out of the
        // list.
        std::string last = Shown();
        double end = Time::Now() + seconds;
        // The small margin keeps rounding in the summed frame times from adding an extra step.
        while (Time::Now() < end - 1e-9) {
            h.Step();
            if (Shown() != last) {
                last = Shown();
                changes.push_back({last, Time::FrameCount(), Time::Now()});
            }
        }
    }

    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const auto& c : changes) out.push_back(c.sprite);
        return out;
    }

    // This must stay declared before h: members are built in order and h takes its root folder
    // from here. It also outlives h, as destruction runs the other way.
    SpriteContent content;
    Harness h{content.Root()};
    SceneObject* flip = nullptr;
    Image* image = nullptr;
    Recorder* log = nullptr;
    std::vector<Change> changes;
};

constexpr double Frame = Harness::FrameTime;
constexpr double Eps = 1e-4;

TEST_F(FrameSequencerTest, OnceShowsEachFrameOnTimeThenReportsTheEnd) {
    Load(R"(["anim/a", "anim/b", "anim/c"])", false);
    Watch(3);
    ASSERT_EQ(Sequence(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(changes[0].frame, 1u) << "frame 0 waits for the next frame";
    // With a delay of 0.5, "b" is due at 0.5 s and "c" at 1.0 s, counted from the start and not
    // from the frame that showed "a".
    for (int k = 1; k < 3; ++k) {
        EXPECT_GE(changes[k].time, k * 0.5 - Eps) << "frame " << k << " early";
        EXPECT_LT(changes[k].time, k * 0.5 + Frame + Eps) << "frame " << k << " late";
    }
    ASSERT_EQ(log->Whats(), (std::vector<std::string>{"finished"}));
    EXPECT_EQ(log->marks[0].frame, changes[2].frame) << "the end is reported as the last frame shows";
}

TEST_F(FrameSequencerTest, EndlessHoldsTheLastFrameForOneFrameAndStartsOver) {
    Load(R"(["anim/a", "anim/b", "anim/c"])", true);
    // 2.25 s ends between the third "a", just after 2.0 s, and the next "b" at 2.5 s, which gives
    // seven changes.
    Watch(2.25);
    ASSERT_EQ(Sequence(), (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));
    EXPECT_EQ(changes[3].frame, changes[2].frame + 1);
    EXPECT_EQ(changes[6].frame, changes[5].frame + 1);
    // The next cycle is started by the frame that shows the last sprite, so its
    // frames are due from then: a cycle repeats every (n - 1) delays.
    EXPECT_NEAR(changes[4].time - changes[2].time, 0.5, Frame + Eps);
    EXPECT_NEAR(changes[5].time - changes[2].time, 1.0, Frame + Eps);
    EXPECT_NEAR(changes[3].time - changes[0].time, 1.0, Frame + Eps);
    EXPECT_TRUE(log->marks.empty());
}

TEST_F(FrameSequencerTest, EnablingAgainDropsPendingFramesAndStartsFromTheFirst) {
    Load(R"(["anim/a", "anim/b", "anim/c"])", false);
    // At 0.75 s "b" is showing and "c" is still due at 1.0 s; the second spent inactive carries
    // the clock past that moment.
    Watch(0.75);
    ASSERT_EQ(Shown(), "b");
    flip->SetActive(false);
    Watch(1);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log->marks.empty()) << "the dropped last frame must not report the end";

    double enabledAt = Time::Now();
    flip->SetActive(true);
    Watch(2);
    ASSERT_EQ(Sequence(), (std::vector<std::string>{"a", "b", "a", "b", "c"}));
    EXPECT_NEAR(changes[2].time, enabledAt + Frame, Eps);
    EXPECT_NEAR(changes[4].time, enabledAt + 1.0, Frame + Eps);
    EXPECT_EQ(log->Whats(), (std::vector<std::string>{"finished"}));
}

TEST_F(FrameSequencerTest, InactiveAtLoadStartsWhenFirstActivated) {
    Load(R"(["anim/a", "anim/b"])", false, /*active=*/false);
    Watch(1);
    EXPECT_TRUE(changes.empty());
    flip->SetActive(true);
    Watch(1);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log->Whats(), (std::vector<std::string>{"finished"}));
}

TEST_F(FrameSequencerTest, EmptyListShowsNothingAndNeverFinishes) {
    Load("[]", false);
    Watch(2);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log->marks.empty());
}

TEST_F(FrameSequencerTest, OnlyTheLastPositionCountsAsTheLastFrame) {
    // The last sprite also opens the list: that earlier showing neither ends nor restarts anything.
    Load(R"(["anim/c", "anim/a", "anim/c"])", false);
    Watch(2);
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"c", "a", "c"}));
    ASSERT_EQ(log->Whats(), (std::vector<std::string>{"finished"}));
    EXPECT_EQ(log->marks[0].frame, changes[2].frame);
}

TEST_F(FrameSequencerTest, WithoutAnImageItSaysSoAndStillKeepsTime) {
    Load(R"(["anim/a", "anim/b"])", false, true, /*image=*/false);
    // The last of the two sprites is due at 0.5 s, so one second is enough for the end to be
    // reported.
    Watch(1);
    EXPECT_TRUE(h.Logs().AnyErrorContains("FrameSequencer on /Flip finds no Image"));
    EXPECT_EQ(log->Whats(), (std::vector<std::string>{"finished"}));
}

}  // namespace
}  // namespace Engine
