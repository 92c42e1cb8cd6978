// AudioBackend: what actually makes sound. The audio system keeps the logical
// state (what plays, since when, at which volume) on the frame clock and tells
// the backend only to start, re-level, pause and stop voices, so every backend
// shows the same state to the game. A voice is one playback of one clip:
// a source's main clip or one of its one-shots.
//
// Main thread only. Voice ids are chosen by the audio system and never reused
// within its life; calls with an id the backend does not know are ignored.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/audio_clip.h"

namespace Engine {

using VoiceId = std::uint64_t;  // 0: no voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts `clip` from its beginning. `gain` is the effective linear gain
    // (source volume x one-shot scale x group gain; above 1 when a group is
    // raised over 0 dB). False when this backend cannot sound it (it logs why);
    // the logical playback goes on regardless.
    virtual bool Start(VoiceId voice, const AudioClip& clip, float gain, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
};

}  // namespace Engine
