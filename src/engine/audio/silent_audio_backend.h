// SilentAudioBackend: the headless backend. It makes no sound and records what
// would sound (voices with their clip, gain, loop and pause state, and how many
// were started), so tests and state dumps can read it.
#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_backend.h"

namespace Engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip;  // the clip's address, "sfx/click"
        float gain = 0;
        bool loop = false;
        bool paused = false;
    };

    std::string_view Name() const override { return "silent"; }
    bool Start(VoiceId voice, const AudioClip& clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    // The voices sounding now, by id (start order).
    const std::map<VoiceId, Voice>& Voices() const { return _voices; }
    const Voice* Find(VoiceId voice) const;
    int StartCount() const { return _startCount; }

private:
    std::map<VoiceId, Voice> _voices;
    int _startCount = 0;
};

}  // namespace Engine
