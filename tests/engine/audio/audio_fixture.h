// A level-like scene with a music source and an effect source, on an audio
// system whose backend the test picks: silent, or SDL_mixer on the dummy
// device (skipped when that cannot open).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "support/harness.h"

namespace Engine {

enum class BackendKind { Silent, SdlMixer };
inline void PrintTo(BackendKind kind, std::ostream* os) { *os << (kind == BackendKind::Silent ? "silent" : "sdl_mixer"); }

inline const char* SourcesScene = R"({"objects": [{"name": "Audio", "children": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "music/background_loop", "loop": true,
                                      "output": "Music"}]},
    {"name": "Fx", "components": [{"type": "AudioSource", "clip": "sfx/click"}]}]}]})";

class AudioFixture : public ::testing::Test {
protected:
    void Install(BackendKind kind) {
        std::unique_ptr<AudioBackend> backend;
        if (kind == BackendKind::Silent) {
            auto b = std::make_unique<SilentAudioBackend>();
            silent = b.get();
            backend = std::move(b);
        } else {
            // The dummy device, unless the runner chose a driver: it needs no sound card.
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            auto b = SdlMixerBackend::Open();
            if (!b) GTEST_SKIP() << "no SDL_mixer device (SDL_AUDIODRIVER=dummy expected)";
            sdl = b.get();
            backend = std::move(b);
        }
        audio = &AudioSystem::Install(h.GetRuntime(), std::move(backend));
    }
    void LoadSources() {
        LoadReport report = h.LoadText(SourcesScene);
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        h.Step();
        music = h.Get<AudioSource>("/Audio/Music");
        fx = h.Get<AudioSource>("/Audio/Fx");
        ASSERT_TRUE(music && fx);
    }
    AudioClipRef Clip(std::string_view address) { return h.GetAssets().LoadAudioClip(address); }
    // Frames of Harness::FrameTime that a clip needs to reach its end.
    static int FramesOf(const AudioClipRef& clip) {
        return static_cast<int>(std::ceil(clip->Length() / Harness::FrameTime));
    }
    // Whether the backend still sounds the voice, whichever backend it is.
    bool Sounding(VoiceId id) const { return silent ? silent->Find(id) != nullptr : sdl->Holds(id); }
    // The gain the backend was given, on the backend's own scale mapped back to 0..1.
    float BackendGain(VoiceId id) const {
        if (silent) return silent->Find(id) ? silent->Find(id)->gain : -1;
        return static_cast<float>(sdl->ChannelVolume(id)) / 128.0f;
    }
    float GainTolerance() const { return silent ? 1e-5f : 0.5f / 128.0f; }

    Harness h;
    AudioSystem* audio = nullptr;
    SilentAudioBackend* silent = nullptr;
    SdlMixerBackend* sdl = nullptr;
    AudioSource* music = nullptr;
    AudioSource* fx = nullptr;
};

}  // namespace Engine
