#include "engine/audio/audio_opening.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "audio_fixture.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

class AudioOpeningTest : public AudioFixture {
protected:
    // Hands over frame by frame, as the window loop does, until the opening is done.
    int FramesUntilDone(AudioOpening& opening) {
        int frames = 1;
        while (!opening.HandOver(*audio)) {
            h.Step();
            ++frames;
        }
        return frames;
    }
};

// A device that opens while music already plays takes the music over, and
// nothing is handed over before the device is open.
TEST_F(AudioOpeningTest, MusicPlayingBeforeTheDeviceMovesToIt) {
    Install(BackendKind::Silent);
    LoadSources();
    music->Play();
    h.Step();
    ASSERT_EQ(audio->Snapshot().voices.size(), 1u);
    const VoiceId id = audio->Snapshot().voices[0].id;
    ASSERT_TRUE(silent->Find(id));

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    SilentAudioBackend* device = nullptr;  // written by the opening thread, read once it is handed over
    AudioOpening opening([&device, released]() -> std::unique_ptr<AudioBackend> {
        released.wait();
        auto backend = std::make_unique<SilentAudioBackend>();
        device = backend.get();
        return backend;
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(opening.HandOver(*audio));
        h.Step();
    }
    EXPECT_EQ(&audio->Backend(), silent);
    release.set_value();
    FramesUntilDone(opening);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(&audio->Backend(), device);
    ASSERT_TRUE(device->Find(id));
    EXPECT_EQ(device->Find(id)->clip, "music/background_loop");
    EXPECT_TRUE(device->Find(id)->loop);
    EXPECT_TRUE(opening.HandOver(*audio));  // done stays done
}

// An opening that fails leaves the game silent on its backend, with one error.
TEST_F(AudioOpeningTest, AFailedOpeningKeepsTheBackendAndLogsOnce) {
    Install(BackendKind::Silent);
    LoadSources();
    const AudioOpening::Opener failures[] = {
        []() -> std::unique_ptr<AudioBackend> { throw std::runtime_error("the sound server went away"); },
        []() -> std::unique_ptr<AudioBackend> { return nullptr; },
    };
    for (const auto& fail : failures) {
        LogCapture capture;
        AudioOpening opening(fail);
        FramesUntilDone(opening);
        EXPECT_TRUE(opening.HandOver(*audio));
        EXPECT_EQ(&audio->Backend(), silent);
        ASSERT_EQ(capture.ErrorLines().size(), 1u);
        EXPECT_NE(capture.ErrorLines()[0].find("the sound device could not be opened"), std::string::npos);
    }
}

}  // namespace
}  // namespace Engine
