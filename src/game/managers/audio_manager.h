// AudioManager: the game's sound. Two sources on its object's children (child
// 0 plays the background music, child 1 every one-shot effect) and the mixer,
// whose "MusicVolume" and "SoundFXVolume" carry the player's volume settings
// in decibels. Those settings are restored at launch without a write and
// stored on every change. The music source's own volume (0 to 1) belongs to
// the fades alone and is never stored.
//
// Lives on an object of the intro scene and survives scene loads; the first
// instance is Instance, a later one destroys its own object. Main thread only.
#pragma once

#include <string>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Engine {
class AudioMixer;
}  // namespace Engine

namespace Resources::Scripts::Managers {

class AudioManager : public Engine::SceneComponent {
public:
    static AudioManager* Instance;

    static constexpr const char* MusicVolumeParameter = "MusicVolume";
    static constexpr const char* SoundFxVolumeParameter = "SoundFXVolume";
    static constexpr const char* MusicVolumeKey = "PreviousMusicVolume";
    static constexpr const char* SoundFxVolumeKey = "PreviousSoundFXVolume";
    static constexpr float DefaultMusicVolume = -7.0f;    // decibels
    static constexpr float DefaultSoundFxVolume = -4.0f;  // decibels
    static constexpr float LaunchFadeSeconds = 5.0f;

    Engine::AudioClipRef clickSound;
    Engine::AudioClipRef loseSound;
    Engine::AudioClipRef winSound;
    // The volume settings in decibels; filled at launch, kept on every change.
    float previousMusicVolume = DefaultMusicVolume;
    float previousSoundFxVolume = DefaultSoundFxVolume;
    // The runtime's mixer unless a scene or test sets another before start.
    Engine::AudioMixer* audioMixer = nullptr;

    static void Bind(Engine::ClassBinder<AudioManager>& b);

    void OnCreate() override;
    // Takes the two sources, restores the volumes and fades the music in.
    void OnStart() override;
    void OnDestroy() override;

    // The settings sliders: the mixer, then the store, then the field.
    void UpdateMusicVolume(float volume);
    void UpdateSoundFxVolume(float volume);

    // One-shots overlap: each starts a new playback without cutting the others.
    void PlayAudioClip(Engine::AudioClipRef clip);
    void PlayClickSound();
    void PlayLoseSound();
    void PlayWinSound();
    // Stops the music (not the effects) until the next fade-in.
    void StopAudioClip();

    // `delay` is the fade's length in seconds. A fade-in starts the music from
    // its beginning; a fade-out leaves it playing, silent. A new fade does
    // not stop a running one: the one that ends last leaves its end volume.
    void FadeInBackgroundMusic(float delay);
    void FadeOutBackgroundMusic(float delay);

    Engine::AudioSource* MusicSource() const { return _musicAudioSource.Get(); }
    Engine::AudioSource* SoundFxSource() const { return _soundFxAudioSource.Get(); }

private:
    void UpdateAudioVolumes();
    Engine::Routine StartMusicFade(float startVolume, float endVolume, float fadeTime);
    void PlayOneShot(const Engine::AudioClipRef& clip, const char* what);

    Engine::Ref<Engine::AudioSource> _musicAudioSource;
    Engine::Ref<Engine::AudioSource> _soundFxAudioSource;
};

}  // namespace Resources::Scripts::Managers
