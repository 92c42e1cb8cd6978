// The music track as it reaches the device: heard from the file first, then
// from the samples a worker thread decoded, with no frame lost or repeated at
// the switch; and a track the worker cannot decode goes on from the file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/music_stream.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "support/scratch_folder.h"

namespace Engine {
namespace {

const std::filesystem::path Content = RIDDLEBOX_CONTENT_DIR;
const std::filesystem::path Track = Content / "audio/music/background_loop.ogg";

// SDL's audio driver for one test, put back afterwards.
class AudioDriver {
public:
    AudioDriver(const char* driver, const std::filesystem::path& file = {}) {
        if (const char* before = std::getenv("SDL_AUDIODRIVER")) _before = before;
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // a buffer every millisecond: many times faster than real time
    }
    ~AudioDriver() {
        if (_before) {
            setenv("SDL_AUDIODRIVER", _before->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> _before;
};

// Waits, by the device's own progress, until `done`; false when it never comes.
template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 20000 && !done(); ++i) SDL_Delay(1);
    return done();
}

std::vector<char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

TEST(MusicStream, TheRecordedMusicIsTheTrackFrameForFrameAcrossTheSwitchToDecodedSamples) {
    ScratchFolder scratch;
    const std::filesystem::path recording = scratch.Path() / "out.raw";
    std::string error;
    std::shared_ptr<const DecodedTrack> expected = DecodeTrack(Track, &error);
    ASSERT_TRUE(expected) << error;
    ASSERT_EQ(expected->channels, 1) << "the comparison below reads a mono track";

    Assets assets(Content);
    AudioClipRef clip = assets.LoadAudioClip("music/background_loop");
    ASSERT_TRUE(clip);
    std::int64_t switchedAt = -1;
    {
        AudioDriver driver("disk", recording);
        std::unique_ptr<SdlMixerBackend> backend = SdlMixerBackend::Open();
        if (!backend) GTEST_SKIP() << "SDL has no disk audio driver";
        // Half level keeps every sample under the limiter's threshold, so it passes unchanged.
        ASSERT_TRUE(backend->Start(1, *clip, 0.5f, true));
        const MusicStream* music = backend->MusicOf(1);
        ASSERT_TRUE(music) << "the track plays as a music stream of its own";
        ASSERT_TRUE(WaitFor([&] { return music->SwitchedAt() >= 0; })) << "the decoded track never took over";
        switchedAt = music->SwitchedAt();
        // A second of music after the switch.
        const std::uintmax_t target = SizeOf(recording) + SdlMixerBackend::Frequency * 2 * sizeof(float);
        ASSERT_TRUE(WaitFor([&] { return SizeOf(recording) >= target; }));
        backend->Stop(1);

        // The next stream of the track plays the kept samples from its first buffer.
        ASSERT_TRUE(backend->Start(2, *clip, 0.5f, true));
        ASSERT_TRUE(backend->MusicOf(2));
        EXPECT_TRUE(backend->MusicOf(2)->Decoded()) << "the decoded track was not kept";
        EXPECT_TRUE(WaitFor([&] { return backend->MusicOf(2)->SwitchedAt() == 0; }));
        backend->Stop(2);
    }
    EXPECT_GT(switchedAt, 0) << "the file was not heard before the decoded samples took over";

    std::vector<char> bytes = Bytes(recording);
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    const std::size_t frames = out.size() / 2;
    std::vector<float> track;  // as the device gets it at full level
    for (std::int16_t v : expected->samples) track.push_back(static_cast<float>(v) / 32768.0f);
    auto firstSound = [](auto begin, auto end, std::size_t step) {
        std::size_t i = 0;
        for (auto it = begin; it < end; it += static_cast<std::ptrdiff_t>(step), ++i)
            if (*it != 0.0f) return i;
        return static_cast<std::size_t>(-1);
    };
    const std::size_t trackLead = firstSound(track.begin(), track.end(), 1);
    const std::size_t heard = firstSound(out.begin(), out.end(), 2);
    ASSERT_NE(heard, static_cast<std::size_t>(-1)) << "nothing was recorded";
    ASSERT_GE(heard, trackLead);
    const std::size_t start = heard - trackLead;  // the device frame the track began on

    // Frame by frame up to the first stop: any lost or repeated frame shifts the rest.
    const std::size_t n = static_cast<std::size_t>(expected->Frames());
    std::size_t matched = 0;
    for (std::size_t f = start; f < frames; ++f, ++matched) {
        const float want = 0.5f * track[matched % n];
        if (out[2 * f] != want || out[2 * f + 1] != want) break;
    }
    EXPECT_GT(matched, static_cast<std::size_t>(switchedAt) + SdlMixerBackend::Frequency / 2)
        << "the recording leaves the track at frame " << matched << "; the switch was at frame " << switchedAt;
}

// The decoded track into a mix that already holds sound, in buffers of sizes
// that do and do not fill the render's steps, across the loop's wrap: every
// sample is the mix plus the track's sample at the gain, mono and stereo.
TEST(MusicStream, RenderAddsTheDecodedTrackToTheMixInBuffersOfAnySize) {
    const std::filesystem::path stereo = Content.parent_path() / "tests/fixtures/audio/stereo.ogg";
    for (const std::filesystem::path& file : {Track, stereo}) {
        std::string error;
        std::shared_ptr<const DecodedTrack> decoded = DecodeTrack(file, &error);
        ASSERT_TRUE(decoded) << file << ": " << error;
        std::unique_ptr<MusicStream> music = MusicStream::Open(file, SdlMixerBackend::Frequency, true, decoded, &error);
        ASSERT_TRUE(music) << file << ": " << error;
        const float gain = 0.3f;
        music->SetGain(gain);
        const float scale = gain * (1.0f / 32768.0f);
        const int channels = decoded->channels;
        const std::int64_t frames = decoded->Frames();
        const int sizes[] = {1, 7, 8, 9, 1021, 1024, 4096};
        std::vector<float> out;
        std::int64_t at = 0;
        for (std::size_t round = 0; at < frames + 5000; ++round) {
            const int size = sizes[round % std::size(sizes)];
            out.resize(2 * static_cast<std::size_t>(size));
            for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.25f - 0.001f * static_cast<float>(i % 500);
            const std::vector<float> before = out;
            music->Render(out.data(), size);
            for (int f = 0; f < size; ++f) {
                const std::int16_t* sample = decoded->samples.data() + ((at + f) % frames) * channels;
                for (int c = 0; c < 2; ++c) {
                    const float want = before[2 * f + c] + static_cast<float>(sample[channels == 2 ? c : 0]) * scale;
                    ASSERT_EQ(out[2 * f + c], want) << file << " frame " << at + f << " channel " << c;
                }
            }
            at += size;
        }
        EXPECT_EQ(music->Position(), at % frames) << file;
    }
}

TEST(MusicStream, DecodeTrackGivesTheWholeTrackOrSaysWhyNot) {
    ScratchFolder scratch;
    const std::vector<char> good = Bytes(Track);
    ASSERT_GT(good.size(), 100000u);
    std::vector<char> damaged = good;
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 4000; ++i) damaged[i] = 0x55;
    Write(scratch.Path() / "damaged.ogg", damaged);
    Write(scratch.Path() / "garbage.ogg", std::vector<char>(5000, 0x21));

    std::string error;
    std::shared_ptr<const DecodedTrack> whole = DecodeTrack(Track, &error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->Frames(), 32 * 44100) << "the 32 s track at 44.1 kHz";

    for (const char* name : {"missing.ogg", "garbage.ogg", "damaged.ogg"}) {
        error.clear();
        EXPECT_FALSE(DecodeTrack(scratch.Path() / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(MusicStream, ATrackTheWorkerCannotDecodeIsOneLoggedFaultAndPlaysOnFromTheFile) {
    ScratchFolder scratch;
    std::vector<char> bytes = Bytes(Track);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4000; ++i) bytes[i] = 0x55;
    const std::filesystem::path file = scratch.Path() / "damaged.ogg";
    Write(file, bytes);
    AudioClip clip("music/damaged", file, 32);

    AudioDriver driver("dummy");
    std::unique_ptr<SdlMixerBackend> backend = SdlMixerBackend::Open();
    if (!backend) GTEST_SKIP() << "no SDL_mixer device";
    LogCapture log;
    ASSERT_TRUE(backend->Start(1, clip, 1.0f, true));
    const MusicStream* music = backend->MusicOf(1);
    ASSERT_TRUE(music);
    ASSERT_TRUE(WaitFor([&] { return music->DecodeFinished(); }));
    const std::int64_t at = music->Position();
    EXPECT_TRUE(WaitFor([&] { return music->Position() != at; })) << "the file stopped playing";
    EXPECT_EQ(music->SwitchedAt(), -1);
    EXPECT_FALSE(music->Decoded());
    ASSERT_EQ(log.ErrorLines().size(), 1u);
    EXPECT_NE(log.ErrorLines()[0].find(file.string()), std::string::npos) << log.ErrorLines()[0];
    backend->Stop(1);
    EXPECT_FALSE(backend->Holds(1));
}

}  // namespace
}  // namespace Engine
