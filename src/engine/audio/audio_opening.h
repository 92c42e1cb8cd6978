// Opens the sound device on a thread of its own. With a sound server
// (PulseAudio) opening takes tens of milliseconds, which the frame that waited
// for it would show late. Until it is open the audio system plays on the
// backend it has (the silent one); HandOver then gives it the opened one,
// which takes over what plays. A browser build without threads opens it in
// the first HandOver.
#pragma once

#include <functional>
#include <future>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace Engine {

class AudioSystem;

class AudioOpening {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    explicit AudioOpening(Opener open);
    // Waits for the thread: a device opened but never handed over is closed here.
    ~AudioOpening();
    AudioOpening(const AudioOpening&) = delete;
    AudioOpening& operator=(const AudioOpening&) = delete;

    // Main thread, once a frame: hands the opened backend to `audio` when the
    // thread is done. True once it is done: handed over, or failed (one
    // logged error, and the audio system keeps its backend).
    bool HandOver(AudioSystem& audio);

private:
    std::future<std::unique_ptr<AudioBackend>> _opening;
};

}  // namespace Engine
