/*
 * Keeps the main clip twice: as a Playback on the frame clock, which answers IsPlaying and Time,
 * and as a voice id in the AudioSystem, which makes the sound. Play, Stop, Pause and UnPause
 * change both, the second only when there is a system. Id 0 means no voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void AudioSource::Bind(ClassBinder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Property("volume", &AudioSource::SetVolume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("output", &AudioSource::output)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("SetVolume", &AudioSource::SetVolume);
}

// _main and _mainVoice keep their defaults: with a copied id, Stop on the clone would cut the
// original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : SceneComponent(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      output(other.output) {}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    _main.reset();
    _mainVoice = 0;
    // StopAll goes by source, so it also ends the one-shots, whose ids were not kept.
    if (AudioSystem* system = AudioSystem::Of(*this)) system->StopAll(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    AudioSystem* system = AudioSystem::Of(*this);
    // The voice may have ended and left the table already; ids count up, so Stop then finds
    // nothing.
    if (system && _mainVoice) system->Stop(_mainVoice);
    _main = Playback{Now(), clip->Length(), loop};
    _mainVoice = system ? system->Start(*this, clip, 1, loop, false) : 0;
}

void AudioSource::Stop() {
    _main.reset();
    if (AudioSystem* system = AudioSystem::Of(*this); system && _mainVoice) system->Stop(_mainVoice);
    _mainVoice = 0;
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    _main->Pause(Now());
    if (AudioSystem* system = AudioSystem::Of(*this); system && _mainVoice) system->Pause(_mainVoice);
}

void AudioSource::UnPause() {
    if (!_main || !_main->Paused()) return;
    _main->Resume(Now());
    if (AudioSystem* system = AudioSystem::Of(*this); system && _mainVoice) system->Resume(_mainVoice);
}

bool AudioSource::IsPlaying() const { return _main && !_main->Paused() && !_main->Ended(Now()); }

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (AudioSystem* system = AudioSystem::Of(*this)) system->Start(*this, oneShot, volumeScale, false, true);
}

// The field is public and can be written past SetVolume, so it is clamped again here. NaN is
// tested first because std::clamp would let it through.
float AudioSource::Volume() const { return std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetVolume(float v) {
    volume = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
    if (AudioSystem* system = AudioSystem::Of(*this)) system->Refresh(*this);
}

float AudioSource::Time() const {
    if (!_main || _main->Ended(Now())) return 0;
    return _main->Position(Now());
}

double AudioSource::Now() const {
    SceneObject* object = Object();
    // The same choice of runtime as in AudioSystem::Of, so the source's Playback and its voice run
    // on one clock.
    Runtime* runtime = object && object->Scene() ? &object->Scene()->GetRuntime() : Runtime::Current();
    return runtime ? runtime->Clock().unscaledTime : 0;
}

}  // namespace Engine
