// MusicStream: one Ogg Vorbis track played into the mix as float stereo.
// It sounds from its first buffer by decoding the file as it plays, while a
// worker thread decodes the whole track once; from the buffer after that is
// done it plays the decoded samples from the very frame the file had reached,
// and stops decoding. Decoding on every buffer costs the audio thread a
// steady share of a core for as long as the music plays; playing decoded
// samples costs only the copy. A decoded track can be handed to the next
// stream of the same file, which then never decodes at all.
//
// Memory: a decoded track is kept at the file's own channel count in 16-bit
// samples (the menu's 32 s mono track: 2.8 MB); the file is decoded to the
// same 16-bit samples while it plays, so the switch is exact.
//
// Render runs on the audio thread; everything else on the main thread. The
// gain, pause and the position are atomics, so neither side waits on the
// other. Where there are no threads (the browser) the whole decode is never
// started and the file is decoded as it plays.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

struct DecodedTrack {
    std::filesystem::path file;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved, channels per frame
    std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

// The whole track, or nullptr with *error saying why (a missing file, not
// Ogg Vorbis, damaged: fewer or more frames than its header promised).
// Stops early, with nullptr and no error, once *cancel turns true.
std::shared_ptr<const DecodedTrack> DecodeTrack(const std::filesystem::path& file, std::string* error,
                                                const std::atomic<bool>* cancel = nullptr);

class MusicStream {
public:
    // nullptr, with *error, when the file cannot be opened as Ogg Vorbis of
    // 1 or 2 channels at `rate` frames per second (the caller plays it
    // another way). `decoded`: the same file decoded before, played at once.
    static std::unique_ptr<MusicStream> Open(const std::filesystem::path& file, int rate, bool loop,
                                             std::shared_ptr<const DecodedTrack> decoded, std::string* error);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Starts the worker that decodes the whole track (nothing when it is
    // decoded already or there are no threads). A failure is logged once and
    // the track goes on playing from the file.
    void DecodeInBackground();

    // Audio thread: adds `frames` stereo frames of the track, at the gain, to `out`.
    void Render(float* out, int frames);

    void SetGain(float gain) { _gain.store(gain, std::memory_order_relaxed); }
    float Gain() const { return _gain.load(std::memory_order_relaxed); }
    void SetPaused(bool paused) { _paused.store(paused, std::memory_order_relaxed); }
    // A track that does not loop, played to its end.
    bool Finished() const { return _finished.load(std::memory_order_acquire); }

    // The frame of the track the next buffer starts at, and the frame at
    // which the decoded samples took over from the file (-1: not yet).
    std::int64_t Position() const { return _position.load(std::memory_order_acquire); }
    std::int64_t SwitchedAt() const { return _switchedAt.load(std::memory_order_acquire); }
    std::int64_t Frames() const { return _frames; }
    // The whole track once the worker has it (main thread), else nullptr.
    std::shared_ptr<const DecodedTrack> Decoded() const;
    // The worker is done, with the track or with its fault logged.
    bool DecodeFinished() const;

private:
    struct Job;
    struct File;

    MusicStream() = default;
    void TakeDecoded();
    int RenderFromFile(float* out, int frames, float gain);
    int RenderDecoded(float* out, int frames, float gain);

    std::filesystem::path _path;
    bool _loop = false;
    int _channels = 0;
    std::int64_t _frames = 0;
    std::unique_ptr<File> _file;                  // audio thread; closed once the decoded track plays
    std::shared_ptr<const DecodedTrack> _decoded;  // audio thread, once taken from the job
    std::shared_ptr<Job> _job;
    std::thread _worker;
    std::atomic<float> _gain{1};
    std::atomic<bool> _paused{false};
    std::atomic<bool> _finished{false};
    std::atomic<std::int64_t> _position{0};
    std::atomic<std::int64_t> _switchedAt{-1};
};

}  // namespace Engine
