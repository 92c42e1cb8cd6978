/*
 * Plays voices through SDL_mixer, whose functions are reached through a table of pointers filled
 * on first use. Opening loads that table, opens the device, reads back what it really got and
 * hooks in the limiter when the mix is float stereo. Starting a long clip tries the single music
 * stream first and falls back to a mixer channel; later calls find the voice again by comparing it
 * with _streamVoice, then searching _owners. Chunks and music are cached by file path until the
 * destructor. Two callbacks on SDL's audio thread hold raw pointers to the limiter and the track,
 * so each is unhooked before its object is destroyed.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/audio/peak_limiter.h"
#include "engine/audio/silent_audio_backend.h"

namespace Engine {

namespace {
// Sample frames per device buffer: 1024 at 44100 Hz is about 23 ms, so a started sound waits up to
// roughly that long for the next buffer.
constexpr int ChunkSize = 1024;

// SDL_mixer and the libraries it brings (about twenty: MIDI, tracker and MP3
// decoders) cost the launch several milliseconds of loading and relocating,
// so on the desktop it is loaded when the device opens, after the first
// frame. The browser links it in.
struct MixerApi {
    // decltype of the address takes each exact signature from SDL_mixer's header without referring
    // to the symbol, so the desktop build needs no link to the library.
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
};

#ifdef __EMSCRIPTEN__
// The error parameter goes unnamed because linked functions cannot fail to load.
const MixerApi* LoadMixer(std::string*) {
    static const MixerApi linked = [] {
        MixerApi api;
        api.AllocateChannels = Mix_AllocateChannels;
        api.CloseAudio = Mix_CloseAudio;
        api.FreeChunk = Mix_FreeChunk;
        api.FreeMusic = Mix_FreeMusic;
        api.HaltChannel = Mix_HaltChannel;
        api.HaltMusic = Mix_HaltMusic;
        api.HookMusic = Mix_HookMusic;
        api.Init = Mix_Init;
        api.LoadMUS = Mix_LoadMUS;
        api.LoadWAV_RW = Mix_LoadWAV_RW;
        api.OpenAudio = Mix_OpenAudio;
        api.Pause = Mix_Pause;
        api.PauseMusic = Mix_PauseMusic;
        api.PlayChannelTimed = Mix_PlayChannelTimed;
        api.PlayMusic = Mix_PlayMusic;
        api.PlayingMusic = Mix_PlayingMusic;
        api.QuerySpec = Mix_QuerySpec;
        api.Quit = Mix_Quit;
        api.Resume = Mix_Resume;
        api.ResumeMusic = Mix_ResumeMusic;
        api.SetPostMix = Mix_SetPostMix;
        api.Volume = Mix_Volume;
        api.VolumeMusic = Mix_VolumeMusic;
        return api;
    }();
    return &linked;
}
#else
// The work happens once, in the initialiser of the static pointer. Later calls return the same
// table, or nullptr with the same stored message: a failed load is not tried again. The message is
// declared first because the initialiser writes to it.
const MixerApi* LoadMixer(std::string* error) {
    static std::string failure;
    static const MixerApi* loaded = [] () -> const MixerApi* {
        void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!library) {
            failure = std::string("cannot load SDL_mixer (") + SDL_GetError() + ")";
            return nullptr;
        }
        // Static, so the pointer returned from the lambda stays valid.
        static MixerApi api;
        bool complete = true;
        // Fills one slot, with the pointer type deduced from it; remove_reference is needed
        // because slot is a reference, which is no target for this cast. The first missing name is
        // the one reported, and a single gap makes the whole table unusable, so callers need no
        // null check per function.
        auto Resolve = [&](const char* name, auto& slot) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(library, name));
            if (!slot && complete) {
                complete = false;
                failure = std::string("SDL_mixer has no ") + name;
            }
        };
        Resolve("Mix_AllocateChannels", api.AllocateChannels);
        Resolve("Mix_CloseAudio", api.CloseAudio);
        Resolve("Mix_FreeChunk", api.FreeChunk);
        Resolve("Mix_FreeMusic", api.FreeMusic);
        Resolve("Mix_HaltChannel", api.HaltChannel);
        Resolve("Mix_HaltMusic", api.HaltMusic);
        Resolve("Mix_HookMusic", api.HookMusic);
        Resolve("Mix_Init", api.Init);
        Resolve("Mix_LoadMUS", api.LoadMUS);
        Resolve("Mix_LoadWAV_RW", api.LoadWAV_RW);
        Resolve("Mix_OpenAudio", api.OpenAudio);
        Resolve("Mix_Pause", api.Pause);
        Resolve("Mix_PauseMusic", api.PauseMusic);
        Resolve("Mix_PlayChannelTimed", api.PlayChannelTimed);
        Resolve("Mix_PlayMusic", api.PlayMusic);
        Resolve("Mix_PlayingMusic", api.PlayingMusic);
        Resolve("Mix_QuerySpec", api.QuerySpec);
        Resolve("Mix_Quit", api.Quit);
        Resolve("Mix_Resume", api.Resume);
        Resolve("Mix_ResumeMusic", api.ResumeMusic);
        Resolve("Mix_SetPostMix", api.SetPostMix);
        Resolve("Mix_Volume", api.Volume);
        Resolve("Mix_VolumeMusic", api.VolumeMusic);
        // Kept loaded for the life of the process: its audio thread may outlive a backend.
        return complete ? &api : nullptr;
    }();
    if (!loaded && error) *error = failure;
    return loaded;
}
#endif

// Only called once LoadMixer succeeded (Open checks it).
const MixerApi& Mixer() { return *LoadMixer(nullptr); }

// Rounds a gain to SDL's steps of 0 to 128: 0.5 gives 64, 0.3 gives 38 (from 38.4), and 1.5 is
// clamped to 128.
int ToSdlVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Runs on SDL's audio thread, after the channels are summed into the float stream.
void SDLCALL LimitMix(void* limiter, Uint8* stream, int bytes) {
    // SDL counts bytes, the limiter frames: a stereo float frame is 8 bytes, so 8192 bytes are
    // 1024 frames. The fixed 2 holds because Open installs this callback for float stereo alone.
    static_cast<PeakLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                                static_cast<std::size_t>(bytes) / (sizeof(float) * 2));
}

// Runs on SDL's audio thread, into the zeroed float stream before the channels are added.
void SDLCALL MixTrack(void* track, Uint8* stream, int bytes) {
    static_cast<MusicStream*>(track)->Render(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float) * 2));
}

// Judges by the extension, ignoring case, so "A.OGG" passes. The unsigned char parameter matters:
// tolower is undefined for the negative values a plain char can hold.
bool IsOgg(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ogg";
}
}  // namespace

// Each step that fails undoes the ones before it, so a nullptr result leaves no audio subsystem
// running and the caller can use another backend.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    std::string missing;
    if (!LoadMixer(&missing)) {
        Log::Debug("Audio: " + missing + "; playing silently");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Debug(std::string("Audio: no audio device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    Mixer().Init(MIX_INIT_OGG);
    // Float mixing sums the channels without clipping them; the limiter then
    // brings the sum under full scale before SDL converts it for the device.
    if (Mixer().OpenAudio(Frequency, AUDIO_F32SYS, 2, ChunkSize) != 0) {
        Log::Debug(std::string("Audio: the device cannot open (") + SDL_GetError() + "); playing silently");
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // Sized by the count SDL_mixer reports, so that an index into _owners is always a channel
    // number.
    backend->_owners.assign(static_cast<std::size_t>(Mixer().AllocateChannels(InitialChannels)), 0);
    // The device may settle on other values than those asked for. The frequency read back here is
    // the rate a MusicStream must match, and the format decides whether the float callbacks may be
    // used at all.
    int frequency = Frequency, channels = 2;
    Uint16 format = 0;
    Mixer().QuerySpec(&frequency, &format, &channels);
    backend->_frequency = frequency;
    backend->_floatStereo = format == AUDIO_F32SYS && channels == 2;
    if (format == AUDIO_F32SYS && channels == 2) {
        backend->_limiter = std::make_unique<PeakLimiter>(frequency, channels);
        Mixer().SetPostMix(LimitMix, backend->_limiter.get());
    } else {
        Log::Debug("Audio: the mix is not 32-bit float stereo; it plays without the limiter");
    }
    return backend;
}

// The order matters: the callbacks are detached before the limiter and track they point to go
// away, and playback is halted before the music and chunks it reads are freed. The device and the
// subsystem close last.
SdlMixerBackend::~SdlMixerBackend() {
    Mixer().SetPostMix(nullptr, nullptr);
    EndTrack();
    Mixer().HaltChannel(-1);
    Mixer().HaltMusic();
    // A nullptr entry records a file that failed to load, so there is nothing to free.
    for (auto& [file, music] : _music)
        if (music) Mixer().FreeMusic(music);
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mixer().FreeChunk(chunk);
    Mixer().CloseAudio();
    Mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A clip of 10 s or more tries the stream first; when that is busy or refuses the file, the clip
// is decoded whole and takes a channel like a short one. False means that the voice holds nothing.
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
    // Set before playing, since the channel still has the volume of its previous voice and the
    // audio thread could mix a buffer at that level.
    Mixer().Volume(channel, ToSdlVolume(gain));
    // Here the loop argument counts repeats after the first pass, so 0 plays once and -1 repeats
    // without end; the last -1 sets no time limit.
    if (Mixer().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error("Audio: cannot play \"" + clip.Path() + "\": " + SDL_GetError());
        return false;
    }
    // Reserved only after playing succeeded, so a failed start leaves the channel free.
    _owners[static_cast<std::size_t>(channel)] = voice;
    return true;
}

bool SdlMixerBackend::Stream(VoiceId voice, const AudioClip& clip, float gain, bool loop) {
    // A stream that played to its end is free again, though its voice was not stopped yet.
    if (_streamVoice != 0 && (_track ? !_track->Finished() : Mixer().PlayingMusic() != 0)) return false;
    // Clears the finished stream before the new one. EndTrack also saves its decoded samples in
    // _lastDecoded, in time for StreamTrack to offer them when the same music starts again.
    EndTrack();
    Mixer().HaltMusic();
    if (StreamTrack(clip, gain, loop)) {
        _streamVoice = voice;
        return true;
    }
    const std::string file = clip.File().string();
    auto it = _music.find(file);
    if (it == _music.end()) {
        Mix_Music* opened = Mixer().LoadMUS(file.c_str());
        if (!opened) Log::Debug("Audio: \"" + file + "\" cannot be streamed (" + SDL_GetError() + "); it is decoded whole");
        // Failures are cached as nullptr too, so an unstreamable file is not opened again at each
        // start.
        it = _music.emplace(file, opened).first;
    }
    if (!it->second) return false;
    Mixer().VolumeMusic(ToSdlVolume(gain));
    // Unlike the channel call, this argument counts total plays: 1 is once, -1 endless.
    if (Mixer().PlayMusic(it->second, loop ? -1 : 1) != 0) {
        Log::Debug("Audio: cannot stream \"" + clip.Path() + "\" (" + SDL_GetError() + "); it is decoded whole");
        return false;
    }
    _streamVoice = voice;
    return true;
}

bool SdlMixerBackend::StreamTrack(const AudioClip& clip, float gain, bool loop) {
    // Render writes float stereo, so any other mix format leaves the file to SDL_mixer's own
    // music.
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
    // Hooked last, when the gain is set and _track owns the object, because the audio thread may
    // call Render from here on. The hook takes the place of SDL_mixer's own music until EndTrack
    // clears it.
    Mixer().HookMusic(MixTrack, _track.get());
    return true;
}

// Unhooks the track first: the audio thread is out of it once Mix_HookMusic returns.
void SdlMixerBackend::EndTrack() {
    if (!_track) return;
    Mixer().HookMusic(nullptr, nullptr);
    // Read before the reset destroys the track. If the worker has not finished, Decoded gives
    // nullptr and the previously kept track stays.
    if (std::shared_ptr<const DecodedTrack> decoded = _track->Decoded()) _lastDecoded = std::move(decoded);
    _track.reset();
}

// Looks for the voice on our own track, then SDL's music, then a channel; a voice that holds none
// is ignored. Pause and Resume choose in the same way.
void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
    if (Streams(voice) && _track) {
        // Quantised like the other paths: 0.3 becomes 38/128, or 0.296875, so a voice sounds
        // equally loud wherever it plays.
        _track->SetGain(static_cast<float>(ToSdlVolume(gain)) / MIX_MAX_VOLUME);
        return;
    }
    if (Streams(voice)) {
        Mixer().VolumeMusic(ToSdlVolume(gain));
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mixer().Volume(channel, ToSdlVolume(gain));
}

// Pausing keeps the voice's reservation: neither _streamVoice nor _owners changes, so no other
// voice can take its place meanwhile.
void SdlMixerBackend::Pause(VoiceId voice) {
    if (Streams(voice) && _track) {
        _track->SetPaused(true);
        return;
    }
    if (Streams(voice)) {
        Mixer().PauseMusic();
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mixer().Pause(channel);
}

void SdlMixerBackend::Resume(VoiceId voice) {
    if (Streams(voice) && _track) {
        _track->SetPaused(false);
        return;
    }
    if (Streams(voice)) {
        Mixer().ResumeMusic();
        return;
    }
    if (int channel = ChannelOf(voice); channel >= 0) Mixer().Resume(channel);
}

// Frees what the voice held. Both kinds of stream are ended without asking which one was playing,
// as EndTrack does nothing without a track. An unknown voice, or one already stopped, changes
// nothing.
void SdlMixerBackend::Stop(VoiceId voice) {
    if (Streams(voice)) {
        EndTrack();
        Mixer().HaltMusic();
        _streamVoice = 0;
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mixer().HaltChannel(channel);
    _owners[static_cast<std::size_t>(channel)] = 0;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    // 0 marks a free channel in _owners, so searching for it would report a free channel as held.
    if (voice == 0) return -1;
    auto it = std::find(_owners.begin(), _owners.end(), voice);
    return it == _owners.end() ? -1 : static_cast<int>(it - _owners.begin());
}

int SdlMixerBackend::ChannelVolume(VoiceId voice) const {
    // A volume of -1 asks SDL_mixer for the current value without changing it. The track's gain
    // converts back exactly: 0.296875 times 128 is 38.
    if (Streams(voice)) return _track ? static_cast<int>(std::lround(_track->Gain() * MIX_MAX_VOLUME)) : Mixer().VolumeMusic(-1);
    int channel = ChannelOf(voice);
    return channel < 0 ? -1 : Mixer().Volume(channel, -1);
}

// Decodes on the first request for a file, on the calling thread, and returns the cached chunk
// afterwards. The cache owns the chunk, so callers must not free it; a nullptr from a failed
// decode is cached as well.
Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    const std::string file = clip.File().string();
    if (auto it = _chunks.find(file); it != _chunks.end()) return it->second;
    FrameTrace::Note("audio decode " + file);
    // The closing 1 hands the opened file to SDL_mixer, which closes it even when decoding fails.
    Mix_Chunk* chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) Log::Error("Audio: cannot decode \"" + file + "\": " + SDL_GetError());
    _chunks[file] = chunk;
    return chunk;
}

// Takes the lowest free channel, else doubles the count up to MaxChannels: with 32 in use it grows
// to 64 and returns 32, the first new one. Gives -1 at the limit or when no channel was added. The
// channel is not reserved until Start writes its owner.
int SdlMixerBackend::FreeChannel() {
    auto it = std::find(_owners.begin(), _owners.end(), VoiceId{0});
    if (it != _owners.end()) return static_cast<int>(it - _owners.begin());
    if (static_cast<int>(_owners.size()) >= MaxChannels) return -1;
    const int before = static_cast<int>(_owners.size());
    const int now = Mixer().AllocateChannels(std::min(MaxChannels, before * 2));
    _owners.resize(static_cast<std::size_t>(now), 0);
    return now > before ? before : -1;
}

std::unique_ptr<AudioBackend> OpenAudioBackend() {
    if (std::unique_ptr<SdlMixerBackend> sdl = SdlMixerBackend::Open()) return sdl;
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace Engine
