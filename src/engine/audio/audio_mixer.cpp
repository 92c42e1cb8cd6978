/*
 * Holds mixer groups with a level in decibels each and turns those levels into linear gains. Load
 * fetches the text, Parse picks out the entries with usable strings, and the constructor has the
 * last word on which groups are kept. Levels are set and read by parameter, while gains are asked
 * for by group name. A bad group is logged and left out, so it does not cost the others.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_read.h"

namespace Engine {

AudioMixer::AudioMixer(std::vector<MixerGroup> groups) {
    for (MixerGroup& g : groups) {
        if (g.name.empty() || g.parameter.empty()) {
            Log::Error("Audio mixer: a group needs a name and a parameter (got \"" + g.name + "\", \"" +
                       g.parameter + "\"); group left out");
            continue;
        }
        // Compares only with groups already kept, so the first one wins and a group left out
        // reserves neither its name nor its parameter. One clash, on either of the two, drops the
        // whole group.
        if (HasGroup(g.name) || FindParameter(g.parameter)) {
            Log::Error("Audio mixer: group \"" + g.name + "\" or parameter \"" + g.parameter +
                       "\" is given twice; the later one is left out");
            continue;
        }
        g.decibels = std::clamp(g.decibels, MinDecibels, MaxDecibels);
        _groups.push_back(std::move(g));
    }
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const Assets& assets, std::string_view address) {
    std::optional<std::string> text = assets.LoadText(address);
    if (!text) {
        Log::Error("Audio mixer: no text asset \"" + std::string(address) + "\" under " + assets.Root().string());
        return nullptr;
    }
    return Parse(*text, address);
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view json, std::string_view where) {
    const std::string at(where);
    nlohmann::json root;
    std::string error;
    // `error` is filled only when the parse fails. If it is still empty below, the text was valid
    // JSON but had no "groups" list.
    const nlohmann::json* list = JsonRead::Parse(json, root, &error) ? JsonRead::Array(root, "groups") : nullptr;
    if (!list) {
        Log::Error("Audio mixer " + at + ": " + (error.empty() ? "expected an object with a \"groups\" list" : error));
        return nullptr;
    }
    std::vector<MixerGroup> groups;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& g = (*list)[i];
        const std::string* name = JsonRead::String(g, "name");
        const std::string* parameter = JsonRead::String(g, "parameter");
        // An entry that is not an object ends up here too, as String finds no members in it. Empty
        // strings pass and are refused by the constructor.
        if (!name || !parameter) {
            Log::Error("Audio mixer " + at + ": group " + std::to_string(i) +
                       " needs string members \"name\" and \"parameter\"; left out");
            continue;
        }
        groups.push_back({*name, *parameter, 0});
    }
    return std::make_shared<AudioMixer>(std::move(groups));
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    MixerGroup* group = FindParameter(parameter);
    if (!group) {
        Log::Error("Audio mixer: no exposed parameter \"" + parameter + "\"");
        return false;
    }
    // NaN fails every comparison, so clamp would hand it back unchanged and it would be stored.
    if (std::isnan(decibels)) {
        Log::Error("Audio mixer: \"" + parameter + "\" set to NaN; kept at " + std::to_string(group->decibels) + " dB");
        return false;
    }
    group->decibels = std::clamp(decibels, MinDecibels, MaxDecibels);
    // Called after the new level is stored, so a callback that asks for gains sees it. It also
    // runs when the level is the same as before.
    if (_onChange) _onChange();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    const MixerGroup* group = FindParameter(parameter);
    // An unknown parameter leaves `decibels` untouched and, unlike in SetFloat, logs nothing.
    if (!group) return false;
    decibels = group->decibels;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    for (const MixerGroup& g : _groups)
        if (g.name == group) return DecibelsToGain(g.decibels);
    // An unknown group leaves the sound at its own level instead of silencing it.
    return 1;
}

bool AudioMixer::HasGroup(const std::string& group) const {
    return std::any_of(_groups.begin(), _groups.end(), [&](const MixerGroup& g) { return g.name == group; });
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The lowest level means true silence, not just a very small gain. Between the limits 0 dB
    // gives 1 and -20 dB gives 0.1.
    if (decibels <= MinDecibels) return 0;
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

MixerGroup* AudioMixer::FindParameter(const std::string& parameter) {
    for (MixerGroup& g : _groups)
        if (g.parameter == parameter) return &g;
    return nullptr;
}

const MixerGroup* AudioMixer::FindParameter(const std::string& parameter) const {
    // The other overload only searches and changes nothing, so the cast merely shares its loop;
    // const returns with the result type.
    return const_cast<AudioMixer*>(this)->FindParameter(parameter);
}

}  // namespace Engine
