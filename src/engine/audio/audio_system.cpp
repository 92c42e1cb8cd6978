/*
 * Turns what sources ask for into a table of voices and passes each change to the backend under
 * the same voice id. Start adds a voice; OnLate, once a frame, follows the level clock and then
 * drops voices that have ended or lost their owner. A voice points at its source with a raw
 * pointer, so the weak owner is checked before anything is read through it. GainOf computes a gain
 * afresh each time it is needed.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace Engine {

nlohmann::json AudioSnapshot::ToJson() const {
    nlohmann::json j;
    // Set before the loop, so a snapshot without voices still has an empty array under this key.
    j["voices"] = nlohmann::json::array();
    for (const Voice& v : voices) {
        j["voices"].push_back({{"object", v.object}, {"clip", v.clip}, {"volume", v.volume}, {"gain", v.gain},
                               {"group", v.group}, {"loop", v.loop}, {"oneShot", v.oneShot},
                               {"paused", v.paused}, {"time", v.time}});
    }
    j["parameters"] = nlohmann::json::object();
    for (const Parameter& p : parameters) j["parameters"][p.name] = p.decibels;
    return j;
}

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend, std::shared_ptr<AudioMixer> mixer)
    : _runtime(runtime), _backend(std::move(backend)), _mixer(std::move(mixer)) {
    if (!_mixer && runtime.GetAssets()) _mixer = AudioMixer::Load(*runtime.GetAssets());
    // Load can give nullptr too. With an empty mixer in its place the other methods use _mixer
    // unchecked.
    if (!_mixer) _mixer = std::make_shared<AudioMixer>();
    _mixer->SetOnChange([this] { RefreshAll(); });
}

// Not unregistered from the runtime here: the runtime drops its systems list
// before its services, and Install unregisters a system it replaces.
AudioSystem::~AudioSystem() {
    // The mixer is shared and may outlive this system, so the callback holding `this` has to go.
    _mixer->SetOnChange(nullptr);
    for (const Voice& v : _voices) _backend->Stop(v.id);
}

AudioSystem& AudioSystem::Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend,
                                  std::shared_ptr<AudioMixer> mixer) {
    // Taken off the frame list before SetService puts another in its place: the list is given a
    // plain pointer, which does not keep the old system alive.
    if (AudioSystem* old = runtime.Service<AudioSystem>()) runtime.RemoveSystem(old);
    auto system = std::make_shared<AudioSystem>(runtime, std::move(backend), std::move(mixer));
    runtime.SetService<AudioSystem>(system);
    runtime.AddSystem(system.get(), SystemOrder::Audio);
    return *system;
}

AudioSystem* AudioSystem::Of(const SceneComponent& component) {
    SceneObject* object = component.Object();
    Runtime* runtime = object && object->Scene() ? &object->Scene()->GetRuntime() : Runtime::Current();
    return runtime ? runtime->Service<AudioSystem>() : nullptr;
}

AudioSnapshot AudioSystem::Snapshot() const {
    AudioSnapshot snap;
    const double now = Now();
    for (const Voice& v : _voices) {
        // A voice whose source is gone stays in the table until the next OnLate; its source
        // pointer must not be used.
        if (v.owner.expired()) continue;
        AudioSnapshot::Voice out;
        out.id = v.id;
        SceneObject* object = v.source->Object();
        out.object = object ? object->Path() : "";
        out.clip = v.clip->Name();
        out.volume = v.source->Volume() * v.scale;
        out.gain = GainOf(v);
        out.group = v.group;
        out.loop = v.playback.loop;
        out.oneShot = v.oneShot;
        out.paused = v.playback.Paused();
        out.time = v.playback.Position(now);
        snap.voices.push_back(std::move(out));
    }
    for (const MixerGroup& g : _mixer->Groups()) snap.parameters.push_back({g.parameter, g.decibels});
    return snap;
}

void AudioSystem::OnLate() {
    // Before the Ended test, so that voices are paused or resumed for this frame's clock state
    // first.
    FollowLevelClock();
    const double now = Now();
    std::erase_if(_voices, [&](const Voice& v) {
        if (!v.owner.expired() && !v.playback.Ended(now)) return false;
        _backend->Stop(v.id);
        return true;
    });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Without a new backend the old one stays and its voices go on untouched.
    if (!backend) return;
    for (const Voice& v : _voices) _backend->Stop(v.id);
    _backend = std::move(backend);
    const double now = Now();
    for (const Voice& v : _voices) {
        if (v.owner.expired() || v.playback.Ended(now)) continue;
        // The id and the Playback are kept, so the ids that sources hold stay good and the end is
        // still counted from the first start: a 10 s clip begun 2 s ago leaves the table 8 s from
        // now.
        _backend->Start(v.id, *v.clip, GainOf(v), v.playback.loop);
        if (v.playback.Paused()) _backend->Pause(v.id);
    }
}

VoiceId AudioSystem::Start(AudioSource& source, const AudioClipRef& clip, float scale, bool loop, bool oneShot) {
    if (!clip) return 0;
    // insert().second is true only the first time a name goes in, so each unknown group is logged
    // once per system.
    if (!_mixer->HasGroup(source.output) && _reportedGroups.insert(source.output).second) {
        SceneObject* object = source.Object();
        Log::Error("AudioSource " + (object ? object->Path() : std::string("(no object)")) + ": output group \"" +
                   source.output + "\" is not on the mixer; it plays at unity gain");
    }
    Voice v;
    v.id = _nextId++;
    // Empty for a source no shared_ptr owns: GainOf then gives 0 and the next OnLate drops the
    // voice.
    v.owner = source.weak_from_this();
    v.source = &source;
    v.clip = clip;
    v.scale = std::clamp(scale, 0.0f, 1.0f);
    v.oneShot = oneShot;
    v.group = source.output;
    v.playback = Playback{Now(), clip->Length(), loop};
    _backend->Start(v.id, *clip, GainOf(v), loop);
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == _voices.end()) return;
    _backend->Stop(voice);
    _voices.erase(it);
}

void AudioSystem::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->heldPause = false;  // the source's pause outlasts the held clock
    // A voice the held clock has paused needs no second pause; clearing the flag above is enough
    // to keep it paused later.
    if (!v->playback.Paused()) {
        v->playback.Pause(Now());
        _backend->Pause(voice);
    }
}

void AudioSystem::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->playback.Paused()) return;
    if (_held) {
        v->heldPause = true;  // goes on when the clock runs again
        return;
    }
    v->playback.Resume(Now());
    _backend->Resume(voice);
}

void AudioSystem::FollowLevelClock() {
    const bool held = _runtime.LevelClockHeld();
    // Acts only when the clock changes between held and running, not on every frame.
    if (held == _held) return;
    _held = held;
    const double now = Now();
    for (Voice& v : _voices) {
        // A voice its source paused earlier is passed over and heldPause stays false, so it does
        // not start when the clock runs again.
        if (held && !v.playback.Paused()) {
            v.playback.Pause(now);
            _backend->Pause(v.id);
            v.heldPause = true;
        } else if (!held && v.heldPause) {
            v.heldPause = false;
            v.playback.Resume(now);
            _backend->Resume(v.id);
        }
    }
}

void AudioSystem::StopAll(const AudioSource& source) {
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.source != &source) return false;
        _backend->Stop(v.id);
        return true;
    });
}

void AudioSystem::Refresh(const AudioSource& source) {
    for (const Voice& v : _voices)
        if (v.source == &source && !v.owner.expired()) _backend->SetGain(v.id, GainOf(v));
}

float AudioSystem::GainOf(const Voice& voice) const {
    if (voice.owner.expired()) return 0;
    // Volume 0.8, scale 0.5 and a group gain of 0.5 give 0.2.
    return voice.source->Volume() * voice.scale * _mixer->GroupGain(voice.group);
}

// nullptr for a voice that has ended. The pointer leads into _voices and is good only until a
// voice is added or removed.
AudioSystem::Voice* AudioSystem::Find(VoiceId voice) {
    for (Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

// The mixer's change callback does not say which parameter moved, so every live voice gets its
// gain again.
void AudioSystem::RefreshAll() {
    for (const Voice& v : _voices)
        if (!v.owner.expired()) _backend->SetGain(v.id, GainOf(v));
}

}  // namespace Engine
