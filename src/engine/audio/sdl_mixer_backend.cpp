#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/audio/peak_limiter.h"
#include "engine/audio/silent_audio_backend.h"

namespace Engine {

namespace {
constexpr int ChunkSize = 1024;

int ToSdlVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Runs on SDL's audio thread, after the channels are summed into the float stream.
void SDLCALL LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                                static_cast<std::size_t>(bytes) / (sizeof(float) * 2));
}

// Runs on SDL's audio thread, into the zeroed float stream before the channels are added.
void SDLCALL MixTrack(void* track, Uint8* stream, int bytes) {
    static_cast<MusicStream*>(track)->Render(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float) * 2));
}

bool IsOgg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ogg";
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Float mixing sums the channels without clipping them; the limiter then
    // brings the sum under full scale before SDL converts it for the device.
    if (Mix_OpenAudio(Frequency, AUDIO_F32SYS, 2, ChunkSize) != 0) {
        Log::Debug(std::string("Audio: the device cannot open (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->_owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(InitialChannels)), 0);
    int frequency = Frequency, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->_frequency = frequency;
    backend->_floatStereo = format == AUDIO_F32SYS && channels == 2;
    if (format == AUDIO_F32SYS && channels == 2) {
        backend->_limiter = std::make_unique<PeakLimiter>(frequency, channels);
        Mix_SetPostMix(LimitMix, backend->_limiter.get());
    } else {
        Log::Debug("Audio: the mix is not 32-bit float stereo; it plays without the limiter");
    }
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    EndTrack();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, music] : _music)
        if (music) Mix_FreeMusic(music);
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Start(VoiceId voice, const AudioClip& clip, float gain, bool loop) {
    if (clip.Length() >= StreamSeconds && Stream(voice, clip, gain, loop)) return true;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return false;
    int channel = FreeChannel();
    if (channel < 0) {
        Log::Error("Audio: all " + std::to_string(_owners.size()) + " channels are in use; \"" + clip.Path() +
                   "\" is not heard");
        return false;
    }
    Mix_Volume(channel, ToSdlVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot play \"" + clip.Path() + "\": " + Mix_GetError());
        return false;
    }
    _owners[static_cast<std::size_t>(channel)] = voice;
    return true;
}

bool SdlMixerBackend::Stream(VoiceId voice, const AudioClip& clip, float gain, bool loop) {
    // A stream that played to its end is free again, though its voice was not stopped yet.
    if (_streamVoice != 0 && (_track ? !_track->Finished() : Mix_PlayingMusic() != 0)) return false;
    EndTrack();
    Mix_HaltMusic();
    if (StreamTrack(clip, gain, loop)) {
        _streamVoice = voice;
        return true;
    }
    const std::string file = clip.File().string();
    auto it = _music.find(file);
    if (it == _music.end()) {
        Mix_Music* opened = Mix_LoadMUS(file.c_str());
        if (!opened) Log::Debug("Audio: \"" + file + "\" cannot be streamed (" + Mix_GetError() + "); it is decoded whole");
        it = _music.emplace(file, opened).first;
    }
    if (!it->second) return false;
    Mix_VolumeMusic(ToSdlVolume(gain));
    if (Mix_PlayMusic(it->second, loop ? -1 : 1) != 0) {
        Log::Debug("Audio: cannot stream \"" + clip.Path() + "\" (" + Mix_GetError() + "); it is decoded whole");
        return false;
    }
    _streamVoice = voice;
    return true;
}

bool SdlMixerBackend::StreamTrack(const AudioClip& clip, float gain, bool loop) {
    if (!_floatStereo || !IsOgg(clip.File())) return false;
    std::string why;
    std::unique_ptr<MusicStream> track = MusicStream::Open(clip.File(), _frequency, loop, _lastDecoded, &why);
    if (!track) {
        Log::Debug("Audio: \"" + clip.File().string() + "\" is not streamed as a track (" + why + ")");
        return false;
    }
    // The same level as SDL_mixer's volume steps would give.
    track->SetGain(static_cast<float>(ToSdlVolume(gain)) / MIX_MAX_VOLUME);
    track->DecodeInBackground();
    _track = std::move(track);
    Mix_HookMusic(MixTrack, _track.get());
    return true;
}

// Unhooks the track first: the audio thread is out of it once Mix_HookMusic returns.
void SdlMixerBackend::EndTrack() {
    if (!_track) return;
    Mix_HookMusic(nullptr, nullptr);
    if (std::shared_ptr<const DecodedTrack> decoded = _track->Decoded()) _lastDecoded = std::move(decoded);
    _track.reset();
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
    if (Streams(voice) && _track) {
        _track->SetGain(static_cast<float>(ToSdlVolume(gain)) / MIX_MAX_VOLUME);
        return;
    }
    if (Streams(voice)) {
        Mix_VolumeMusic(ToSdlVolume(gain));
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToSdlVolume(gain));
}

void SdlMixerBackend::Pause(VoiceId voice) {
    if (Streams(voice) && _track) {
        _track->SetPaused(true);
        return;
    }
    if (Streams(voice)) {
        Mix_PauseMusic();
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    if (Streams(voice) && _track) {
        _track->SetPaused(false);
        return;
    }
    if (Streams(voice)) {
        Mix_ResumeMusic();
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (Streams(voice)) {
        EndTrack();
        Mix_HaltMusic();
        _streamVoice = 0;
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _owners[static_cast<std::size_t>(channel)] = 0;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    auto it = std::find(_owners.begin(), _owners.end(), voice);
    return it == _owners.end() ? -1 : static_cast<int>(it - _owners.begin());
}

int SdlMixerBackend::ChannelVolume(VoiceId voice) const {
    if (Streams(voice)) return _track ? static_cast<int>(std::lround(_track->Gain() * MIX_MAX_VOLUME)) : Mix_VolumeMusic(-1);
    int channel = ChannelOf(voice);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    const std::string file = clip.File().string();
    if (auto it = _chunks.find(file); it != _chunks.end()) return it->second;
    FrameTrace::Note("audio decode " + file);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Error("Audio: cannot decode \"" + file + "\": " + Mix_GetError());
    _chunks[file] = chunk;
    return chunk;
}

int SdlMixerBackend::FreeChannel() {
    auto it = std::find(_owners.begin(), _owners.end(), VoiceId{0});
    if (it != _owners.end()) return static_cast<int>(it - _owners.begin());
    if (static_cast<int>(_owners.size()) >= MaxChannels) return -1;
    const int before = static_cast<int>(_owners.size());
    const int now = Mix_AllocateChannels(std::min(MaxChannels, before * 2));
    _owners.resize(static_cast<std::size_t>(now), 0);
    return now > before ? before : -1;
}

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    if (std::unique_ptr<SdlMixerBackend> sdl = SdlMixerBackend::Open()) return sdl;
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace Engine
