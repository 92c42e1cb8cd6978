// SdlMixerBackend: sound through SDL_mixer. The device is opened at 44100 Hz
// stereo, mixed in 32-bit float and kept under full scale by a peak limiter
// (peak_limiter.h), so effects that overlap do not clip. A clip of
// StreamSeconds or longer (a music track) plays on the one music stream while
// that is free: decoding a whole track would hold up the frame that starts it
// (29 ms for the menu's music, before the first frame could show). An Ogg
// Vorbis track at the device's rate is a MusicStream (music_stream.h): heard
// from the first buffer, decoded whole on a worker thread meanwhile, and then
// played from the decoded samples, so the audio thread stops decoding; the
// last decoded track is kept for the next stream of that file. Other long
// clips stream through SDL_mixer's own music. Every other voice plays on a mixer channel of
// its own, reserved from Start to Stop, and the channel count grows when
// overlapping one-shots need more; those clips are decoded once with
// Mix_LoadWAV (WAV and Ogg Vorbis) and kept per file. A voice's volume is its
// gain; gains above 1 (a group raised over 0 dB) play at full scale.
//
// The channel may fall silent before the audio system stops the voice (the
// device clock and the frame clock drift); the channel stays reserved until
// then, so a stop never cuts another voice.
// Main thread only. SDL's audio subsystem is started and stopped here.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/music_stream.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

class PeakLimiter;

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int Frequency = 44100;
    static constexpr int InitialChannels = 32;
    static constexpr int MaxChannels = 256;
    static constexpr float StreamSeconds = 10.0f;

    // nullptr, with one debug line saying why, when the device cannot open.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    bool Start(VoiceId voice, const AudioClip& clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    // For tests: the channel a voice holds (-1: none), whether it holds the
    // music stream, whether it holds either, and its SDL volume (0..128; -1: neither).
    int ChannelOf(VoiceId voice) const;
    bool Streams(VoiceId voice) const { return voice != 0 && voice == _streamVoice; }
    bool Holds(VoiceId voice) const { return Streams(voice) || ChannelOf(voice) >= 0; }
    int ChannelVolume(VoiceId voice) const;
    int ChannelCount() const { return static_cast<int>(_owners.size()); }
    bool Limited() const { return _limiter != nullptr; }
    // The music stream of a streamed Ogg Vorbis voice; nullptr otherwise.
    const MusicStream* MusicOf(VoiceId voice) const { return Streams(voice) ? _track.get() : nullptr; }

private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // Starts the clip on the music stream; false when it cannot (the caller uses a channel).
    bool Stream(VoiceId voice, const AudioClip& clip, float gain, bool loop);
    bool StreamTrack(const AudioClip& clip, float gain, bool loop);
    void EndTrack();
    int FreeChannel();

    std::vector<VoiceId> _owners;  // by channel; 0: free
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // by file; nullptr: failed to load (logged once)
    std::unordered_map<std::string, Mix_Music*> _music;   // by file; nullptr: cannot be streamed
    VoiceId _streamVoice = 0;                             // the voice on the music stream; 0: free
    std::unique_ptr<MusicStream> _track;                  // what the stream plays, when it is ours
    std::shared_ptr<const DecodedTrack> _lastDecoded;     // the last track decoded whole
    int _frequency = Frequency;                           // as the device opened
    bool _floatStereo = false;                            // the device mixes 32-bit float stereo
    std::unique_ptr<PeakLimiter> _limiter;  // touched by the audio thread from Open to the destructor
};

// The SDL_mixer backend, or the silent one when the device cannot open.
std::unique_ptr<AudioBackend> OpenAudioBackend();

}  // namespace Engine
