// The settings panel of a level's menu: the volume sliders in decibels and
// the six links handed to the device.
#include "game/managers/settings_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/link_opener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/ui/slider.h"
#include "level_scenes.h"

namespace Resources::Scripts::Managers {
namespace {

using Engine::LinkOpener;

// Opens the options panel in a real level and records the links it sends out. The recorder is
// shared by the process and captures this fixture, so TearDown has to remove it.
class SettingsTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LinkOpener::SetOpenerForTests([this](const std::vector<std::string>& argv) { opened.push_back(argv); });
    }
    void TearDown() override { LinkOpener::SetOpenerForTests(nullptr); }

    // The options panel as the menu opens it; its settings start in the next frame.
    void OpenOptions() {
        Menu().ShowOptionsPanel();
        h.Step();
    }
    Engine::Slider& MusicSlider() { return *h.Get<Engine::Slider>("/Menu/OptionsPanel/MusicSlider"); }
    Engine::Slider& SoundFxSlider() { return *h.Get<Engine::Slider>("/Menu/OptionsPanel/SoundFxSlider"); }
    // Reads a level from the mixer itself, so a test sees the effect on the sound and not just the
    // slider. No test expects 1234, so a lookup that writes nothing cannot pass as a match.
    float Parameter(const char* name) {
        float decibels = 1234;
        EXPECT_TRUE(h.GetRuntime().Service<Engine::AudioSystem>()->Mixer().GetFloat(name, decibels)) << name;
        return decibels;
    }

    std::vector<std::vector<std::string>> opened;
};

TEST_F(SettingsTest, TheSlidersStartAtTheVolumesAndMovingThemIsKept) {
    LaunchInto(3);
    OpenOptions();
    EXPECT_EQ(MusicSlider().value, -7.0f) << "a fresh install shows the default levels";
    EXPECT_EQ(SoundFxSlider().value, -4.0f);
    EXPECT_FALSE(h.Prefs().HasKey("PreviousMusicVolume")) << "placing the sliders changes nothing";
    EXPECT_FALSE(h.Prefs().HasKey("PreviousSoundFXVolume"));

    // A change of value has to reach two places at once: the mixer, where it is heard, and the
    // preferences, where the next launch finds it.
    MusicSlider().SetValue(-25);  // as a drag by the player would
    SoundFxSlider().SetValue(-12.5f);
    EXPECT_EQ(Parameter("MusicVolume"), -25.0f);
    EXPECT_EQ(Parameter("SoundFXVolume"), -12.5f);
    EXPECT_EQ(h.Prefs().GetFloat("PreviousMusicVolume"), -25.0f);
    EXPECT_EQ(h.Prefs().GetFloat("PreviousSoundFXVolume"), -12.5f);

    // Only the preferences carry the levels over. The mixer is read again below because a slider
    // in the right place does not prove that the sound was set.
    Relaunch();
    Enter(4);
    OpenOptions();
    EXPECT_EQ(MusicSlider().value, -25.0f) << "the next launch starts from the stored levels";
    EXPECT_EQ(SoundFxSlider().value, -12.5f);
    EXPECT_EQ(Parameter("MusicVolume"), -25.0f);
    EXPECT_TRUE(h.Logs().ErrorLines().empty()) << h.Logs().ErrorLines().front();
}

TEST_F(SettingsTest, EachButtonHandsItsLinkToTheDeviceAsWritten) {
    LaunchInto(3);
    OpenOptions();
    SettingsManager& settings = *h.Get<SettingsManager>("/Menu/OptionsPanel");
    // Pairs a button's method with the exact address expected. The mail address is put together
    // from emailLink and a fixed subject and body, whose blanks go out unescaped.
    struct Case {
        void (SettingsManager::*press)();
        std::string url;
    };
    const Case cases[] = {
        {&SettingsManager::RateApp, "https://store.example/rate?id=7"},
        {&SettingsManager::ShareApp, "https://store.example/share"},
        {&SettingsManager::GoToMoreApps, "https://store.example/more"},
        {&SettingsManager::ReportAProblem,
         "mailto:help@example.com?subject=Problem Report&body=Please describe us your problem:"},
        {&SettingsManager::GoToPrivacyPolicyPage, ""},  // an empty link goes out unchanged
        {&SettingsManager::GoToFollowUsPage, "https://social.example/follow"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so a size of 1 means that this press opened exactly one link.
        opened.clear();
        (settings.*c.press)();
        ASSERT_EQ(opened.size(), 1u) << c.url;
        EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", c.url}));
    }

    // Changed on the running component: the address is built at each press, so only the part after
    // mailto: disappears.
    settings.emailLink.clear();
    opened.clear();
    settings.ReportAProblem();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0][1], "mailto:?subject=Problem Report&body=Please describe us your problem:");
}

}  // namespace
}  // namespace Resources::Scripts::Managers
