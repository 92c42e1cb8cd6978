// The window's remembered place, through SDL's dummy video driver (windows
// that keep their size and position but show nothing) and a real store file.
#include "engine/app/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preferences.h"

namespace Engine {
namespace {

class WindowPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _dir = std::filesystem::temp_directory_path() / ("rb_window_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        prefs = Preferences::Open(_dir / "preferences.sqlite3");
        ASSERT_TRUE(prefs);
    }
    void TearDown() override {
        prefs.reset();
        SDL_Quit();
        std::filesystem::remove_all(_dir);
    }

    SDL_Point SizeOf(const Options& options) {
        std::string error;
        SDL_Window* window = OpenGameWindow(options, prefs.get(), error);
        EXPECT_NE(window, nullptr) << error;
        SDL_Point size{0, 0};
        if (window) {
            SDL_GetWindowSize(window, &size.x, &size.y);
            SDL_DestroyWindow(window);
        }
        return size;
    }

    std::unique_ptr<Preferences> prefs;

private:
    std::filesystem::path _dir;
};

TEST_F(WindowPlaceTest, TheSizeLeftLastRunComesBack) {
    Options options;
    std::string error;
    SDL_Window* window = OpenGameWindow(options, prefs.get(), error);
    ASSERT_NE(window, nullptr) << error;
    SDL_SetWindowSize(window, 612, 1001);
    RememberWindowPlace(window, prefs.get());
    SDL_DestroyWindow(window);

    EXPECT_EQ(prefs->GetInt("window.width"), 612);
    SDL_Point size = SizeOf(options);
    EXPECT_EQ(size.x, 612);
    EXPECT_EQ(size.y, 1001);
    // The game's own keys are untouched by the window's.
    EXPECT_FALSE(prefs->HasKey("LastLevelUnlocked"));
}

TEST_F(WindowPlaceTest, AGivenWindowSizeWinsOverTheRememberedOne) {
    prefs->SetInt("window.width", 700);
    prefs->SetInt("window.height", 1200);
    Options options;
    options.windowWidth = 400;
    options.windowHeight = 720;
    options.windowSizeGiven = true;
    SDL_Point size = SizeOf(options);
    EXPECT_EQ(size.x, 400);
    EXPECT_EQ(size.y, 720);
}

TEST_F(WindowPlaceTest, ARememberedSizeBelowTheMinimumIsRaisedToIt) {
    prefs->SetInt("window.width", 10);
    prefs->SetInt("window.height", -4);
    SDL_Point size = SizeOf(Options{});
    EXPECT_GE(size.x, 270);
    EXPECT_GE(size.y, 480);
}

// X11 gives a window as many pixels as points: on a 2x display the first
// window is made twice as large; a size the player left stays as it was.
TEST_F(WindowPlaceTest, AtScaleTwoTheFirstWindowIsTwiceAsLargeAndARememberedOneIsKept) {
    Options options;
    options.windowWidth = 290;
    options.windowHeight = 350;  // inside the dummy display's 768 rows when doubled
    options.scale = 2;
    SDL_Point size = SizeOf(options);
    EXPECT_EQ(size.x, 580);
    EXPECT_EQ(size.y, 700);

    prefs->SetInt("window.width", 350);
    prefs->SetInt("window.height", 600);
    size = SizeOf(options);
    EXPECT_EQ(size.x, 350);
    EXPECT_EQ(size.y, 600);
}

}  // namespace
}  // namespace Engine
