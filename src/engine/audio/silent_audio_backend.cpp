/*
 * Keeps a map from voice id to what that voice would be playing: Start writes an entry, the
 * setters edit it in place and Stop erases it. Ids not in the map are ignored.
 */
#include "engine/audio/silent_audio_backend.h"

namespace Engine {

bool SilentAudioBackend::Start(VoiceId voice, const AudioClip& clip, float gain, bool loop) {
    // Starting an id already present replaces its whole entry, pause included, and still counts.
    _voices[voice] = Voice{clip.Path(), gain, loop, false};
    ++_startCount;
    return true;
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.gain = gain;
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
}

void SilentAudioBackend::Stop(VoiceId voice) { _voices.erase(voice); }

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    // Points into the map, so it must not be used after that voice stops.
    return it == _voices.end() ? nullptr : &it->second;
}

}  // namespace Engine
