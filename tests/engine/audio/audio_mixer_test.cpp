/*
 * Checks how the mixer turns volume parameters in decibels into linear group gains, and how it
 * refuses bad names, values and data. The fixture loads the content's mixer through the harness;
 * tests then write with SetFloat and compare the stored level with the gain of the group. Refusals
 * are checked by what the call returns and, for most of them, by the error lines in the harness's
 * log.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "support/case_name.h"
#include "support/harness.h"

namespace Engine {
namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer = AudioMixer::Load(h.GetAssets());
        // A fatal failure in SetUp keeps the test body from running, so the tests use the mixer
        // without checking it again.
        ASSERT_TRUE(mixer);
    }
    Harness h;
    // Declared after the harness, so it is released before the harness it was loaded through.
    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerTest, ContentMixerHasBothGroupsAtUnity) {
    ASSERT_EQ(mixer->Groups().size(), 2u);
    EXPECT_EQ(mixer->Groups()[0].name, "Music");
    EXPECT_EQ(mixer->Groups()[1].parameter, "SoundFXVolume");
    EXPECT_FLOAT_EQ(mixer->GroupGain("Music"), 1);
    EXPECT_FLOAT_EQ(mixer->GroupGain("SoundFX"), 1);
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

struct DecibelCase {
    const char* name;
    float set;
    float stored;  // what GetFloat reads back
    // Linear factor, 10^(dB / 20): -20 dB gives 0.1 and 20 dB gives 10. At -80 dB it is exactly 0,
    // not the 0.0001 of the formula.
    float gain;
};

class DecibelsToGain : public AudioMixerTest, public ::testing::WithParamInterface<DecibelCase> {};

TEST_P(DecibelsToGain, ParameterSetsItsGroupOnly) {
    const DecibelCase c = GetParam();
    ASSERT_TRUE(mixer->SetFloat("SoundFXVolume", c.set));
    // No row stores 123, so a match below proves that GetFloat wrote the value.
    float db = 123;
    ASSERT_TRUE(mixer->GetFloat("SoundFXVolume", db));
    EXPECT_FLOAT_EQ(db, c.stored);
    // The tolerance is absolute up to gain 1 and relative above it, so a gain of 10 may be off by
    // 0.001. At -79.9 dB a gain of 0 would still fail, though narrowly: 1.0116e-4 against 1e-4.
    EXPECT_NEAR(mixer->GroupGain("SoundFX"), c.gain, 1e-4f * std::max(1.0f, c.gain));
    EXPECT_FLOAT_EQ(mixer->GroupGain("Music"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DecibelsToGain,
                         ::testing::Values(DecibelCase{"Unity", 0, 0, 1}, DecibelCase{"Half", -6.0206f, -6.0206f, 0.5f},
                                           DecibelCase{"Tenth", -20, -20, 0.1f},
                                           DecibelCase{"JustAboveSilence", -79.9f, -79.9f, 1.0116e-4f},
                                           DecibelCase{"Silence", -80, -80, 0},
                                           DecibelCase{"BelowSilenceClamps", -200, -80, 0},
                                           DecibelCase{"Loudest", 20, 20, 10},
                                           DecibelCase{"AboveLoudestClamps", 35, 20, 10}),
                         CaseName());

TEST_F(AudioMixerTest, UnknownParameterIsRefusedAndLogged) {
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", -3));
    EXPECT_TRUE(h.Logs().AnyErrorContains("no exposed parameter \"MasterVolume\""));
    float db = 5;
    EXPECT_FALSE(mixer->GetFloat("musicvolume", db)) << "names are case-sensitive";
    // A refused read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(db, 5);
    // Comparisons with NaN are false, so a range clamp alone would let it through. The 0 dB read
    // back below shows it was not stored.
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::nanf("")));
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
}

TEST_F(AudioMixerTest, ChangesAreAnnounced) {
    int changes = 0;
    mixer->SetOnChange([&] { ++changes; });
    mixer->SetFloat("MusicVolume", -7);
    mixer->SetFloat("Nope", -7);
    // Only the accepted write counts. The refused one and the registration itself do not call
    // back.
    EXPECT_EQ(changes, 1);
}

TEST_F(AudioMixerTest, BadMixerDataIsLoggedAndCostsOnlyTheBadGroups) {
    EXPECT_EQ(AudioMixer::Parse("{not json", "broken.json"), nullptr);
    EXPECT_EQ(AudioMixer::Parse(R"({"group": []})", "typo.json"), nullptr);
    EXPECT_EQ(AudioMixer::Load(h.GetAssets(), "audio/none"), nullptr);
    EXPECT_EQ(h.Logs().ErrorLines().size(), 3u);
    EXPECT_TRUE(h.Logs().AnyErrorContains("broken.json"));
    // Cleared so that the count of 2 below covers the partial mixer alone.
    h.Logs().Clear();

    // The second entry repeats a name and the third has no parameter. Each is dropped with one
    // error line, and the two valid entries keep their order.
    auto partial = AudioMixer::Parse(R"({"groups": [{"name": "Music", "parameter": "MusicVolume"},
        {"name": "Music", "parameter": "Other"}, {"name": "Fx"}, {"name": "SoundFX", "parameter": "SoundFXVolume"}]})",
                                     "partial.json");
    ASSERT_TRUE(partial);
    ASSERT_EQ(partial->Groups().size(), 2u);
    EXPECT_EQ(partial->Groups()[1].name, "SoundFX");
    EXPECT_EQ(h.Logs().ErrorLines().size(), 2u);
}

}  // namespace
}  // namespace Engine
