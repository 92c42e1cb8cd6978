// AudioMixer: the groups that sources play through and the exposed float
// parameters, in decibels, that set each group's level. The game's mixer is
// data (content/audio/mixer.json):
//   {"groups": [{"name": "Music", "parameter": "MusicVolume"}, ...]}
// Every parameter starts at 0 dB (unity). Values are clamped to
// [MinDecibels, MaxDecibels]; MinDecibels or less is silence.
//
// Main thread only. The audio system re-applies the gains of what plays
// whenever a parameter changes (SetOnChange), so a call takes effect at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Assets;

struct MixerGroup {
    std::string name;
    std::string parameter;
    float decibels = 0;
};

class AudioMixer {
public:
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;
    static constexpr std::string_view DefaultAddress = "audio/mixer";

    AudioMixer() = default;
    // Groups with an empty or repeated name or parameter are logged and left out.
    explicit AudioMixer(std::vector<MixerGroup> groups);

    // From a text asset (default content/audio/mixer.json). A missing or bad
    // file is logged and gives nullptr.
    static std::shared_ptr<AudioMixer> Load(const Assets& assets, std::string_view address = DefaultAddress);
    // `where` names the text in messages.
    static std::shared_ptr<AudioMixer> Parse(std::string_view json, std::string_view where);

    // False, with an error line, for an unknown parameter or a value that is not a number.
    bool SetFloat(const std::string& parameter, float decibels);
    // False (and `decibels` untouched) for an unknown parameter; logs nothing,
    // so callers may probe.
    bool GetFloat(const std::string& parameter, float& decibels) const;

    // Linear gain of a group; 1 for a group the mixer does not have.
    float GroupGain(const std::string& group) const;
    bool HasGroup(const std::string& group) const;
    const std::vector<MixerGroup>& Groups() const { return _groups; }

    static float DecibelsToGain(float decibels);

    void SetOnChange(std::function<void()> onChange) { _onChange = std::move(onChange); }

private:
    MixerGroup* FindParameter(const std::string& parameter);
    const MixerGroup* FindParameter(const std::string& parameter) const;

    std::vector<MixerGroup> _groups;
    std::function<void()> _onChange;
};

}  // namespace Engine
