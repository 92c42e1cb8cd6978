// The limiter that keeps overlapping effects from clipping: on made-up
// signals, and on what the SDL_mixer backend writes through SDL's disk driver.
#include "engine/audio/peak_limiter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/audio/sdl_mixer_backend.h"
#include "support/harness.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

constexpr int Rate = 44100;

// Interleaved stereo: `voices` sines of amplitude `amplitude`, slightly detuned so their peaks meet.
std::vector<float> Sines(int voices, float amplitude, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * Rate);
    std::vector<float> out(frames * 2, 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int v = 0; v < voices; ++v) {
            sum += amplitude * std::sin(2.0f * 3.14159265f * (440.0f + 0.5f * static_cast<float>(v)) *
                                        static_cast<float>(f) / Rate);
        }
        out[2 * f] = out[2 * f + 1] = sum;
    }
    return out;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(PeakLimiter, LeavesASingleEffectAloneAndKeepsASumUnderFullScale) {
    PeakLimiter limiter(Rate, 2);
    std::vector<float> one = Sines(1, 0.89f, 0.2f);  // the game's effects peak at -1 dB
    const std::vector<float> original = one;
    limiter.Process(one.data(), one.size() / 2);
    EXPECT_EQ(one, original) << "below the threshold nothing changes";

    std::vector<float> four = Sines(4, 0.89f, 0.5f);
    ASSERT_GT(Peak(four), 3.0f) << "the plain sum would clip";
    limiter.Process(four.data(), four.size() / 2);
    EXPECT_LE(Peak(four), limiter.Threshold() * 1.0001f) << "a rounding step over at most";
    EXPECT_GT(Peak(four), 0.9f * limiter.Threshold()) << "limited, not just turned down";

    // The gain comes back once the crowd has gone: a lone effect a second later is untouched.
    std::vector<float> after = Sines(1, 0.5f, 1.0f);
    const std::vector<float> afterOriginal = after;
    limiter.Process(after.data(), after.size() / 2);
    const std::size_t lastTenth = after.size() * 9 / 10;
    for (std::size_t i = lastTenth; i < after.size(); ++i) ASSERT_NEAR(after[i], afterOriginal[i], 1e-4f) << i;

    // In the device's blocks the same: a quiet block while the gain comes back is still turned down.
    PeakLimiter chunked(Rate, 2);
    std::vector<float> stream = Sines(4, 0.89f, 0.5f);
    std::vector<float> quiet = afterOriginal;
    stream.insert(stream.end(), quiet.begin(), quiet.end());
    constexpr std::size_t Block = 1024;
    for (std::size_t f = 0; f < stream.size() / 2; f += Block) {
        chunked.Process(stream.data() + 2 * f, std::min(Block, stream.size() / 2 - f));
    }
    const std::size_t quietStart = stream.size() - after.size();
    const std::vector<float> firstQuiet(stream.begin() + static_cast<std::ptrdiff_t>(quietStart),
                                        stream.begin() + static_cast<std::ptrdiff_t>(quietStart + 2 * Block));
    EXPECT_LT(Peak(firstQuiet), 0.97f * 0.5f) << "just after the crowd the gain is still under 1";
    for (std::size_t i = 0; i < after.size(); ++i) ASSERT_FLOAT_EQ(stream[quietStart + i], after[i]) << i;
}

// A block at a time must give what a frame at a time gives: a one-frame block
// is the frame-by-frame rule, and a whole block takes the shortcut over a
// quiet block. Bit for bit, the gain included, over blocks that sit on every
// side of the threshold, with a lone spike where a vector step would miss it.
TEST(PeakLimiter, ABlockAtATimeIsExactlyAFrameAtATime) {
    const float threshold = PeakLimiter(Rate, 2).Threshold();
    const float over = std::nextafter(threshold, 2.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float spike;        // written at `at` (from the block's end when negative) into a quiet block
        std::ptrdiff_t at;
        std::size_t frames;
    };
    const Case cases[] = {
        {"quiet", 0.0f, 0, 1024},
        {"at the threshold", threshold, 100, 1024},
        {"at the threshold, negative", -threshold, 7, 1021},
        {"one step over", over, 300, 1024},
        {"over at the last sample", 1.5f, -1, 1024},
        {"over at the last sample of an odd block", -1.5f, -1, 1021},
        {"over at the first sample", 3.0f, 0, 3},
        {"a NaN", nan, 11, 1024},
        {"a NaN at the end", nan, -1, 1023},
        {"infinity", inf, 512, 1024},
        {"minus zero", -0.0f, 5, 1024},
        {"a denormal", 1e-40f, 9, 17},
    };
    for (const Case& c : cases) {
        // The block, then the quiet block after it while the gain comes back.
        std::vector<float> block = Sines(1, 0.5f, static_cast<float>(2 * c.frames) / Rate);
        block.resize(4 * c.frames);
        const std::ptrdiff_t at = c.at < 0 ? static_cast<std::ptrdiff_t>(2 * c.frames) + c.at : c.at;
        block[static_cast<std::size_t>(at)] = c.spike;
        std::vector<float> whole = block, single = block;
        PeakLimiter blocks(Rate, 2), frames(Rate, 2);
        for (std::size_t b = 0; b < 2; ++b) {
            blocks.Process(whole.data() + 2 * c.frames * b, c.frames);
            for (std::size_t f = 0; f < c.frames; ++f) frames.Process(single.data() + 2 * (c.frames * b + f), 1);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(blocks.Gain()), std::bit_cast<std::uint32_t>(frames.Gain()))
                << c.name << ", block " << b;
        }
        EXPECT_EQ(std::memcmp(whole.data(), single.data(), whole.size() * sizeof(float)), 0) << c.name;
        const bool acts = !std::isnan(c.spike) && std::fabs(c.spike) > threshold;
        EXPECT_EQ(blocks.Gain() < 1.0f, acts) << c.name;
        if (!acts) {
            EXPECT_EQ(std::memcmp(whole.data(), block.data(), whole.size() * sizeof(float)), 0) << c.name;
        }
    }
}

// Six clicks at once at unity gain through the real backend, recorded by SDL's
// disk driver: the stream the device gets has no sample at or past full scale.
TEST(PeakLimiter, TheMixerBackendLimitsWhatTheDeviceGets) {
    ScratchFolder folder;
    const std::string file = (folder.Path() / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        auto backend = SdlMixerBackend::Open();
        if (!backend) GTEST_SKIP() << "SDL's disk audio driver did not open";
        EXPECT_TRUE(backend->Limited());
        Harness h;
        AudioClipRef click = h.GetAssets().LoadAudioClip("sfx/click");
        ASSERT_TRUE(click);
        for (VoiceId v = 1; v <= 6; ++v) ASSERT_TRUE(backend->Start(v, *click, 1.0f, false));
        SDL_Delay(400);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    ASSERT_GT(samples.size(), 2u * 4410) << "a tenth of a second at least";
    const float peak = Peak(samples);
    EXPECT_GT(peak, 0.5f) << "the clicks were heard";
    EXPECT_LT(peak, 1.0f) << "and nothing reached full scale";
}

}  // namespace
}  // namespace Engine
