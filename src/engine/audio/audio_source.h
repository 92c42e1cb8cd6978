// AudioSource: a component that plays clips into a mixer group. It has one
// main clip (Play, Stop, Pause, UnPause; IsPlaying and Time follow it) and any
// number of one-shots (PlayOneShot), which overlap freely with each other and
// with the main clip and are not cut by Stop.
//
// Timing runs on the frame clock (unscaled): a non-looping clip stops playing
// in the first frame at or after its length. The state is the source's own, so
// it answers the same whichever backend sounds it, and also when the runtime
// has no AudioSystem (then nothing sounds and nothing is logged).
// Disabling the source (deactivating or destroying its object) stops all its
// sound; enabling it with playOnAwake plays the clip from the start.
//
// Main thread only. The source must be owned by a shared_ptr (as every
// component on an object is) for its voices to sound.
#pragma once

#include <optional>
#include <string>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/playback.h"
#include "engine/scene/component_registry.h"

namespace Engine {

class AudioSystem;

class AudioSource : public SceneComponent {
public:
    static void Bind(ClassBinder<AudioSource>& b);

    AudioSource() = default;
    // A copy (a cloned template) takes the scene fields only, nothing that plays.
    AudioSource(const AudioSource& other);

    // ---- scene fields
    AudioClipRef clip;
    // 0..1; write it through SetVolume for a change to reach what already plays.
    float volume = 1;
    // Read when Play starts the clip; a change applies from the next Play.
    bool loop = false;
    bool playOnAwake = false;
    // The mixer group, read when a clip starts.
    std::string output = "SoundFX";

    // ---- lifecycle
    void OnEnable() override;
    void OnDisable() override;

    // ---- operations
    // Starts `clip` from its beginning, cutting the main clip if it plays (not the one-shots).
    // Without a clip: nothing.
    void Play();
    void Stop();
    // Holds the main clip where it is; UnPause goes on from there (Play restarts).
    void Pause();
    void UnPause();
    // True while the main clip plays (not while paused, not after it ended).
    bool IsPlaying() const;
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);

    float Volume() const;
    void SetVolume(float v);
    // Seconds into the main clip; 0 when nothing plays. Paused: where it holds.
    float Time() const;

private:
    double Now() const;

    std::optional<Playback> _main;
    VoiceId _mainVoice = 0;
};

}  // namespace Engine
