/*
 * Plays the music and the one-shot effects and applies the stored volume settings. OnStart finds
 * the two sources and the mixer, restores the settings, then starts the first fade-in; the play
 * and fade methods rely on the sources found there. Loudness is controlled in two separate places:
 * the settings go to mixer parameters, while a per-frame routine moves the music source's own
 * volume, so a fade never alters a setting. A missing source, mixer or preferences store silences
 * or skips its own part, and the rest carries on.
 */
#include "game/managers/audio_manager.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/math.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Resources::Scripts::Managers {

AudioManager* AudioManager::Instance = nullptr;

namespace {

// Gives an empty reference when the child or its AudioSource is missing. shared_from_this joins
// the ownership the source already has; a shared_ptr made from the raw pointer would count
// separately and delete the source a second time.
Engine::Ref<Engine::AudioSource> SourceOnChild(const Engine::SceneObject& object, std::size_t index) {
    Engine::SceneObject* child = object.GetChild(index);
    Engine::AudioSource* source = child ? child->GetComponent<Engine::AudioSource>() : nullptr;
    if (source == nullptr) return {};
    return Engine::Ref<Engine::AudioSource>(
        std::static_pointer_cast<Engine::AudioSource>(source->shared_from_this()));
}

}  // namespace

void AudioManager::Bind(Engine::ClassBinder<AudioManager>& b) {
    b.Field("clickSound", &AudioManager::clickSound)
        .Field("loseSound", &AudioManager::loseSound)
        .Field("winSound", &AudioManager::winSound)
        .Operation("UpdateMusicVolume", &AudioManager::UpdateMusicVolume)
        .Operation("UpdateSoundFxVolume", &AudioManager::UpdateSoundFxVolume)
        .Operation("PlayAudioClip", &AudioManager::PlayAudioClip)
        .Operation("PlayClickSound", &AudioManager::PlayClickSound)
        .Operation("PlayLoseSound", &AudioManager::PlayLoseSound)
        .Operation("PlayWinSound", &AudioManager::PlayWinSound)
        .Operation("StopAudioClip", &AudioManager::StopAudioClip)
        .Operation("FadeInBackgroundMusic", &AudioManager::FadeInBackgroundMusic)
        .Operation("FadeOutBackgroundMusic", &AudioManager::FadeOutBackgroundMusic);
}

void AudioManager::OnCreate() {
    if (!ClaimPersistentInstance(Instance)) return;
}

void AudioManager::OnStart() {
    // A duplicate instance must not restore the volumes again or start a second playback of the
    // music.
    if (Instance != this) return;
    _musicAudioSource = SourceOnChild(*Object(), 0);
    _soundFxAudioSource = SourceOnChild(*Object(), 1);
    if (!_musicAudioSource || !_soundFxAudioSource) {
        Engine::Log::Error("AudioManager on " + Object()->Path() +
                           ": needs an AudioSource on child 0 (music) and on child 1 (effects)");
    }
    if (audioMixer == nullptr) {
        if (Engine::AudioSystem* audio = Engine::AudioSystem::Of(*this)) audioMixer = &audio->Mixer();
    }
    if (audioMixer == nullptr) Engine::Log::Error("AudioManager: no audio mixer; the volume settings go unheard");
    // The stored volumes reach the mixer before the music starts, so the fade-in rises to the
    // player's level and not to the mixer's initial one.
    UpdateAudioVolumes();
    FadeInBackgroundMusic(LaunchFadeSeconds);
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::UpdateAudioVolumes() {
    // A restore only: nothing is written here, so a fresh install stays empty.
    Engine::Preferences* prefs = Object()->Scene()->GetRuntime().GetPreferences();
    // The default serves both a missing store and a key that was never written: -7 decibels for
    // music, -4 for effects.
    previousMusicVolume = prefs ? prefs->GetFloat(MusicVolumeKey, DefaultMusicVolume) : DefaultMusicVolume;
    if (audioMixer) audioMixer->SetFloat(MusicVolumeParameter, previousMusicVolume);
    previousSoundFxVolume = prefs ? prefs->GetFloat(SoundFxVolumeKey, DefaultSoundFxVolume) : DefaultSoundFxVolume;
    if (audioMixer) audioMixer->SetFloat(SoundFxVolumeParameter, previousSoundFxVolume);
}

void AudioManager::UpdateMusicVolume(float volume) {
    if (audioMixer) audioMixer->SetFloat(MusicVolumeParameter, volume);
    if (Engine::Preferences* prefs = Object()->Scene()->GetRuntime().GetPreferences()) {
        prefs->SetFloat(MusicVolumeKey, volume);
    }
    previousMusicVolume = volume;
}

void AudioManager::UpdateSoundFxVolume(float volume) {
    if (audioMixer) audioMixer->SetFloat(SoundFxVolumeParameter, volume);
    if (Engine::Preferences* prefs = Object()->Scene()->GetRuntime().GetPreferences()) {
        prefs->SetFloat(SoundFxVolumeKey, volume);
    }
    previousSoundFxVolume = volume;
}

void AudioManager::PlayAudioClip(Engine::AudioClipRef clip) { PlayOneShot(clip, "clip"); }
void AudioManager::PlayClickSound() { PlayOneShot(clickSound, "clickSound"); }
void AudioManager::PlayLoseSound() { PlayOneShot(loseSound, "loseSound"); }
void AudioManager::PlayWinSound() { PlayOneShot(winSound, "winSound"); }

// `what` only names the clip in the error. A missing effects source is passed over quietly here,
// as OnStart has already logged it. The scale of 1.0 leaves the effects' loudness to the mixer
// setting.
void AudioManager::PlayOneShot(const Engine::AudioClipRef& clip, const char* what) {
    if (!clip) {
        Engine::Log::Error(std::string("AudioManager: no ") + what + " to play");
        return;
    }
    if (Engine::AudioSource* effects = _soundFxAudioSource.Get()) effects->PlayOneShot(clip, 1.0f);
}

void AudioManager::StopAudioClip() {
    // A fade still running is not ended by this; it goes on changing the volume of the stopped
    // source.
    if (Engine::AudioSource* music = _musicAudioSource.Get()) music->Stop();
}

void AudioManager::FadeInBackgroundMusic(float delay) {
    // Unmuting starts the track over, also when a fade-out left it playing silent.
    if (Engine::AudioSource* music = _musicAudioSource.Get()) music->Play();
    StartRoutine(StartMusicFade(0.0f, 1.0f, delay));
}

void AudioManager::FadeOutBackgroundMusic(float delay) { StartRoutine(StartMusicFade(1.0f, 0.0f, delay)); }

Engine::Routine AudioManager::StartMusicFade(float startVolume, float endVolume, float fadeTime) {
    // The routine works on its own copy of the reference and tests it again after each wait,
    // because the source can be gone by the next frame.
    Engine::Ref<Engine::AudioSource> music = _musicAudioSource;
    if (!music) co_return;
    // Starts from the given volume, whatever the current one is: a fade-out called halfway through
    // a fade-in first jumps to 1.
    music->SetVolume(startVolume);
    // A zero-length fade takes one frame: the first step already reaches the end.
    const float rate = fadeTime > 0 ? 1.0f / fadeTime : std::numeric_limits<float>::infinity();
    float t = 0;
    while (t < 1) {
        // A stopped clock neither advances nor ends the fade (and keeps 0 * inf out of t).
        const float deltaTime = Engine::Time::DeltaTime();
        if (deltaTime > 0) t += deltaTime * rate;
        if (!music) co_return;
        music->SetVolume(Engine::SmoothStep(startVolume, endVolume, t));
        co_await Engine::WaitForFrame();
    }
    // The last step can overshoot, for example from 0.998 to 1.002, so the exact end volume is set
    // once more.
    if (music) music->SetVolume(endVolume);
}

}  // namespace Resources::Scripts::Managers
