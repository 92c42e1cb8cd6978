/*
 * Checks how the length of a sound file is found and how Engine::Assets caches clips and reports
 * damaged ones. WAV files are assembled in memory from a WavShape, written to a temporary
 * ContentFolder and read back, either directly through ReadAudioLength or by address through
 * LoadAudioClip. The Ogg test encodes such a WAV with the external oggenc tool and skips that part
 * where the tool is not installed.
 */
#include "engine/assets/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/assets/assets.h"
#include "engine/assets/content_folder.h"

namespace {

using AssetsTest::ContentFolder;

// Appends the low count bytes of value, lowest first, as RIFF stores its numbers: 8000 with count
// 4 becomes 40 1F 00 00. The count must not exceed 4, the width of value.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The defaults describe half a second: 4000 frames at 8000 per second. Tests override fields with
// designated initialisers, which must keep the order of declaration.
struct WavShape {
    std::uint32_t sampleRate = 8000;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    std::uint32_t frames = 4000;
    bool oddChunkFirst = false;   // a padded odd-sized chunk sits between fmt and data
    bool streamedSize = false;    // the data size was never filled in (0xFFFFFFFF)
};

std::string Wav(const WavShape& shape) {
    // Bytes in one frame across all channels: stereo 8-bit gives 2 * 8 / 8 = 2.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bits / 8);
    const std::uint32_t dataBytes = shape.frames * blockAlign;
    std::string body = "WAVE";
    body += "fmt ";
    // The fmt chunk's size covers the six fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    PutLittleEndian(body, 16, 4);
    PutLittleEndian(body, 1, 2);  // PCM
    PutLittleEndian(body, shape.channels, 2);
    PutLittleEndian(body, shape.sampleRate, 4);
    PutLittleEndian(body, shape.sampleRate * blockAlign, 4);
    PutLittleEndian(body, blockAlign, 2);
    PutLittleEndian(body, shape.bits, 2);
    // Chunks start at even offsets, so a reader has to skip 6 bytes here and not 5, or it would
    // miss the data chunk.
    if (shape.oddChunkFirst) {
        body += "LIST";
        PutLittleEndian(body, 5, 4);
        body += std::string("INFO!", 5);
        body += '\0';  // pad byte, not counted in the chunk size
    }
    body += "data";
    // Only the declared size changes; the samples are still written, so the length has to come
    // from the bytes really present.
    PutLittleEndian(body, shape.streamedSize ? 0xFFFFFFFFu : dataBytes, 4);
    body += std::string(dataBytes, '\0');
    std::string file = "RIFF";
    // The RIFF size counts everything after itself, including "WAVE", so the body has to be
    // finished first.
    PutLittleEndian(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetStderr(false); }
    void TearDown() override { Engine::Log::SetStderr(true); }

    ContentFolder content;
    Engine::LogCapture log;
};

TEST_F(AudioFixture, WavLengthComesFromItsHeader) {
    struct Case {
        const char* name;
        WavShape shape;
        float seconds;
    };
    // Seconds are frames over sample rate: 22050 / 11025 = 2.0 and 2000 / 8000 = 0.25. With the
    // size unset, 1600 bytes at 16000 per second give 0.1.
    const Case cases[] = {
        {"mono 16-bit", {}, 0.5f},
        {"stereo 8-bit", {.sampleRate = 11025, .channels = 2, .bits = 8, .frames = 22050}, 2.0f},
        {"chunk before data", {.frames = 2000, .oddChunkFirst = true}, 0.25f},
        {"size left unset", {.frames = 800, .streamedSize = true}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = content.Write("clip.wav", Wav(c.shape));
        std::string error;
        const std::optional<float> length = Engine::ReadAudioLength(file, &error);
        ASSERT_TRUE(length) << error;
        EXPECT_NEAR(*length, c.seconds, 1e-6);
    }
}

TEST_F(AudioFixture, DamagedWavFilesHaveNoLength) {
    std::string noData = Wav({});
    // The new name is as long as the old one, so all sizes stay right and only the data chunk is
    // gone.
    noData.replace(noData.find("data"), 4, "junk");
    const std::string cases[] = {"", "RIFF\x10\0\0\0WAVE", "RIFX....WAVEfmt ", noData};
    for (const std::string& bytes : cases) {
        const auto file = content.Write("bad.wav", bytes);
        std::string error;
        EXPECT_FALSE(Engine::ReadAudioLength(file, &error)) << "bytes: " << bytes.size();
        EXPECT_NE(error, "");
    }
}

TEST_F(AudioFixture, ClipsAreCachedAndMissingOrDamagedOnesAreNull) {
    content.Write("content/audio/sfx/click.wav", Wav({}));
    content.Write("content/audio/sfx/broken.wav", "RIFF");
    Engine::Assets assets(content.Root());

    const Engine::AudioClipRef click = assets.LoadAudioClip("sfx/click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(assets.LoadAudioClip("sfx/click"), click);
    EXPECT_EQ(click->Name(), "click");
    EXPECT_EQ(click->Path(), "sfx/click");
    EXPECT_EQ(click->File(), content.Root() / "audio/sfx/click.wav");
    EXPECT_FLOAT_EQ(click->Length(), 0.5f);
    EXPECT_TRUE(assets.HasAudioClip("sfx/click"));

    EXPECT_EQ(assets.LoadAudioClip("sfx/missing"), nullptr);
    // This has to be checked before the broken clip is loaded, since that load does log an error.
    EXPECT_TRUE(log.ErrorLines().empty());
    EXPECT_EQ(assets.LoadAudioClip("sfx/broken"), nullptr);
    EXPECT_TRUE(log.AnyErrorContains("broken.wav"));
}

TEST_F(AudioFixture, OggLengthComesFromTheDecoderAndOggIsPreferred) {
    content.Write("content/audio/music/theme.ogg", "OggS but not really");
    // A valid WAV at the same address: the null below shows that a bad .ogg does not fall back to
    // it.
    content.Write("content/audio/music/theme.wav", Wav({}));
    Engine::Assets broken(content.Root());
    EXPECT_EQ(broken.LoadAudioClip("music/theme"), nullptr) << "the .ogg is picked even when a .wav exists";
    EXPECT_TRUE(log.AnyErrorContains("theme.ogg"));

    if (std::system("command -v oggenc >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "oggenc is not installed, so no real Ogg Vorbis file can be made";
    }
    const auto source = content.Write("source.wav", Wav({.sampleRate = 22050, .frames = 33075}));
    // The encoder writes over the fake theme.ogg from above, and a new Assets then loads it.
    const std::string target = (content.Root() / "audio/music/theme.ogg").string();
    const std::string command = "oggenc -Q -o '" + target + "' '" + source.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Engine::Assets assets(content.Root());
    const Engine::AudioClipRef theme = assets.LoadAudioClip("music/theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->File().extension(), ".ogg");
    // 33075 / 22050 = 1.5 seconds, whereas the WAV beside it lasts 0.5, so the length also shows
    // which file was read.
    EXPECT_NEAR(theme->Length(), 1.5f, 1e-3);
}

}  // namespace
