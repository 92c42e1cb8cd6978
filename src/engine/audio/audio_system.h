// AudioSystem: the sound of one Runtime. It owns the backend and the mixer, is
// the runtime's service (runtime.Service<AudioSystem>()) and a frame system,
// and keeps the table of voices: every main clip and one-shot that sources
// started, with its timing on the frame clock (unscaled time). In the late
// phase of each frame it stops the voices whose clip has ended, whose source
// is gone, and hands nothing else to the backend until something changes.
//
// The effective gain of a voice is source volume x one-shot scale x the gain
// of the source's mixer group; it is re-applied whenever any of the three
// changes. A voice keeps the group and loop flag its source had when it began.
//
// While the runtime's level clock is held (a full-screen ad is up) every voice
// that sounds is paused, as a phone pauses a game sent to the background, and
// goes on from there when the clock runs again. A source's own timing (its
// IsPlaying and Time) does not see that pause.
//
// The app installs one at start-up with the silent backend and hands it the
// SDL_mixer one (see sdl_mixer_backend.h), opened on a thread of its own
// after the first frame shows (audio_opening.h); tests
// install one with the silent backend. Without
// one, sources keep their own state and make no sound.
// Main thread only.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/playback.h"
#include "engine/scene/runtime.h"

namespace Engine {

class AudioSource;
class SceneComponent;

// What sounds, for tests and state dumps.
struct AudioSnapshot {
    struct Voice {
        VoiceId id = 0;      // the backend's handle
        std::string object;  // scene path of the source's object, "/AudioManager/Music"
        std::string clip;    // clip name, "background_loop"
        float volume = 0;    // source volume x one-shot scale, 0..1
        float gain = 0;      // effective, with the group's gain
        std::string group;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        float time = 0;      // seconds into the clip
    };
    struct Parameter {
        std::string name;
        float decibels = 0;
    };
    std::vector<Voice> voices;  // in start order
    std::vector<Parameter> parameters;  // in the mixer's group order

    nlohmann::json ToJson() const;
};

class AudioSystem : public FrameSystem {
public:
    // mixer nullptr: content/audio/mixer.json from the runtime's assets, else an empty mixer.
    AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, std::shared_ptr<AudioMixer> mixer = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Makes one and registers it as the runtime's service and frame system,
    // replacing (and unregistering) one installed before.
    static AudioSystem& Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend,
                                std::shared_ptr<AudioMixer> mixer = nullptr);
    // The system of the runtime a component lives in (else of Runtime::Current()); may be nullptr.
    static AudioSystem* Of(const SceneComponent& component);

    AudioMixer& Mixer() { return *_mixer; }
    const AudioMixer& Mixer() const { return *_mixer; }
    std::shared_ptr<AudioMixer> SharedMixer() const { return _mixer; }
    AudioBackend& Backend() { return *_backend; }
    // Hands what sounds to another backend: every voice that has not ended
    // starts on it from the beginning (a track started a frame before is heard
    // a frame late), paused if it is paused.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    double Now() const { return _runtime.Clock().unscaledTime; }

    AudioSnapshot Snapshot() const;
    std::size_t VoiceCount() const { return _voices.size(); }

    // Ends finished voices; pauses or resumes everything when the level clock was held or let go.
    void OnLate() override;

    // ---- for AudioSource
    VoiceId Start(AudioSource& source, const AudioClipRef& clip, float scale, bool loop, bool oneShot);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    // Stops every voice of the source (its main clip and its one-shots).
    void StopAll(const AudioSource& source);
    // Re-applies the gains of the source's voices after its volume changed.
    void Refresh(const AudioSource& source);

private:
    struct Voice {
        VoiceId id = 0;
        std::weak_ptr<SceneComponent> owner;
        const AudioSource* source = nullptr;  // valid while owner is alive
        AudioClipRef clip;
        float scale = 1;
        bool oneShot = false;
        std::string group;
        Playback playback;
        bool heldPause = false;  // paused for the held level clock, not by its source
    };

    float GainOf(const Voice& voice) const;
    Voice* Find(VoiceId voice);
    void RefreshAll();
    void FollowLevelClock();

    Runtime& _runtime;
    std::unique_ptr<AudioBackend> _backend;
    std::shared_ptr<AudioMixer> _mixer;
    std::vector<Voice> _voices;
    VoiceId _nextId = 1;
    std::set<std::string> _reportedGroups;  // unknown output groups already logged
    bool _held = false;  // the level clock as last seen
};

}  // namespace Engine
