// The demo scene played by a script through the real application runner:
// headless, and in a window when a display is there, with the dumps compared.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/app/register_engine.h"
#include "game/register_game.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

struct DemoRun {
    ScratchFolder folder;
    int code = -1;

    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }

    Json Dump(const std::string& name) const {
        std::ifstream in(File(name));
        return Json::parse(in, nullptr, false);
    }

    // Plays the demo: taps the sound button and the wheel's spin button, drags
    // the orange and the volume handle, with a screenshot and a dump before and after.
    void Play(bool headless) {
        std::ofstream script(File("demo.txt"));
        script << "wait 0.5\n"
               << "screenshot " << File("before.png") << "\n"
               << "dump-state " << File("before.json") << "\n"
               << "tap /Canvas/SoundButton\n"
               << "dump-state " << File("tapped.json") << "\n"
               << "tap /Canvas/SpinButton\n"
               << "drag-at 800 1030 700 1250   # the orange, up and to the left\n"
               << "drag /Canvas/Volume/Handle /Canvas/Volume/Fill\n"
               << "wait 1\n"
               << "screenshot " << File("after.png") << "\n"
               << "dump-state " << File("after.json") << "\n"
               << "quit\n";
        script.close();
        Options options;
        options.headless = headless;
        options.contentDir = RIDDLEBOX_CONTENT_DIR;
        options.dataDir = File("data");
        options.script = File("demo.txt");
        options.maxSeconds = 30;  // a script that hangs ends anyway
        options.seed = 7;
        // The headless size exactly, even where the display is smaller.
        options.windowSizeGiven = true;
        RegisterEngineComponents();
        Game::RegisterGameComponents();
        code = RunAppWithScene(options, "scenes/demo.json");
    }
};

const Json* FindObject(const Json& dump, const std::string& path) {
    for (const Json& o : dump["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

// Red, green, blue of one pixel of a PNG; false when the file cannot be read.
bool PixelAt(const std::string& file, int x, int y, int& w, int& h, SDL_Color& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    w = s->w;
    h = s->h;
    Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_GetRGBA(px, s->format, &out.r, &out.g, &out.b, &out.a);
    SDL_FreeSurface(s);
    return true;
}

void ExpectNear(SDL_Color got, int r, int g, int b, const std::string& what) {
    EXPECT_NEAR(got.r, r, 6) << what;
    EXPECT_NEAR(got.g, g, 6) << what;
    EXPECT_NEAR(got.b, b, 6) << what;
}

class DemoRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { headless.Play(true); }
    // RIDDLEBOX_DEMO_OUT=folder keeps the screenshots and dumps for a person to look at.
    static void TearDownTestSuite() { Keep(headless, ""); }
    static void Keep(const DemoRun& run, const std::string& prefix) {
        const char* out = std::getenv("RIDDLEBOX_DEMO_OUT");
        if (!out) return;
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        for (const auto& e : std::filesystem::directory_iterator(run.folder.Path(), ec)) {
            if (!e.is_regular_file()) continue;
            std::filesystem::copy_file(e.path(), std::filesystem::path(out) / (prefix + e.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    static DemoRun headless;
};
DemoRun DemoRunTest::headless;

TEST_F(DemoRunTest, ScriptRunsThroughAndTheDumpsShowWhatItDid) {
    ASSERT_EQ(headless.code, 0);
    Json before = headless.Dump("before.json"), tapped = headless.Dump("tapped.json"), after = headless.Dump("after.json");
    ASSERT_FALSE(before.is_discarded());
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(before["scene"]["name"], "demo");

    const Json* greek = FindObject(before, "/Canvas/Panel/Greek");
    ASSERT_NE(greek, nullptr);
    EXPECT_EQ((*greek)["text"], "Ελληνικά: Γαζέες καὶ μυρτιὲς");

    // The button played the click through the sound-effects source.
    bool clicked = false;
    for (const Json& v : tapped["audio"]["voices"]) clicked = clicked || v["clip"] == "click";
    EXPECT_TRUE(clicked) << tapped["audio"].dump();

    // The slider moved the effects level down, on the mixer and in the store.
    ASSERT_TRUE(after["preferences"].contains("PreviousSoundFXVolume")) << after["preferences"].dump();
    EXPECT_LT(after["preferences"]["PreviousSoundFXVolume"].get<float>(), -20.0f);
    EXPECT_LT(after["audio"]["parameters"]["SoundFXVolume"].get<float>(), -20.0f);

    // The orange followed the drag; the wheel spins.
    const Json* orange = FindObject(after, "/Canvas/DragMe");
    ASSERT_NE(orange, nullptr);
    EXPECT_NEAR((*orange)["position"][0].get<float>(), 700, 2);
    EXPECT_NEAR((*orange)["position"][1].get<float>(), 1250, 2);
    const Json* wheel = FindObject(after, "/Canvas/Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->contains("rotation")) << wheel->dump();
}

TEST_F(DemoRunTest, ScreenshotsHaveTheWindowSizeAndShowTheScene) {
    int w = 0, h = 0;
    SDL_Color c{};
    // The slider's fill (#2EC4B6) at canvas (700, 500): half size on a 540 x 960 screen.
    ASSERT_TRUE(PixelAt(headless.File("before.png"), 350, 710, w, h, c));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    ExpectNear(c, 0x2E, 0xC4, 0xB6, "slider fill before");
    // After the handle was dragged left, the same point shows the track instead.
    ASSERT_TRUE(PixelAt(headless.File("after.png"), 350, 710, w, h, c));
    EXPECT_GT(std::abs(c.r - 0x2E), 60) << "the fill should have shrunk";
}

// The same script in a window, at real time (under CTest SDL's dummy video
// driver gives the window; under xvfb-run with SDL_VIDEODRIVER=x11 a real one).
TEST_F(DemoRunTest, WindowRunEndsInTheSameStateAsTheHeadlessRun) {
    ASSERT_EQ(headless.code, 0);
    DemoRun window;
    window.Play(false);
    Keep(window, "window-");
    ASSERT_EQ(window.code, 0);
    for (const char* name : {"before.json", "after.json"}) {
        Json a = headless.Dump(name), b = window.Dump(name);
        ASSERT_FALSE(b.is_discarded()) << name;
        EXPECT_EQ(a["scene"], b["scene"]) << name;
        EXPECT_EQ(a["preferences"], b["preferences"]) << name;
        ASSERT_EQ(a["objects"].size(), b["objects"].size()) << name;
        for (std::size_t i = 0; i < a["objects"].size(); ++i) {
            Json x = a["objects"][i], y = b["objects"][i];
            // The wheel turns by real time in the window: its angle differs.
            x.erase("rotation");
            y.erase("rotation");
            EXPECT_EQ(x, y) << name;
        }
    }
    int w = 0, h = 0;
    SDL_Color c{};
    ASSERT_TRUE(PixelAt(window.File("before.png"), 350, 710, w, h, c));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    ExpectNear(c, 0x2E, 0xC4, 0xB6, "slider fill in the window");
}

}  // namespace
}  // namespace Engine
