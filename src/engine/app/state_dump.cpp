/*
 * Turns the running game into JSON: StateDump gathers the scene, its active objects, the
 * preferences and any audio state, and WriteStateDump puts that in a file. Both only read the
 * runtime, and AddObjects fills the object list by recursion.
 */
#include "engine/app/state_dump.h"

#include <cmath>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// Adds a parent before its children; an inactive or destroyed object leaves out its whole subtree.
void AddObjects(const SceneObject& object, nlohmann::json& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    nlohmann::json entry{{"path", object.Path()}};
    // Tenths of a unit: enough to see a move, coarse enough to compare runs.
    auto tenths = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    Vector3 p = object.Position();
    entry["position"] = {tenths(p.x), tenths(p.y)};
    float z = object.EulerAngles().z;
    // Tested before rounding, so an angle of 0.04 is still written, as 0.
    if (z != 0) entry["rotation"] = tenths(z);
    if (const Text* text = object.GetComponent<Text>()) entry["text"] = text->text;
    out.push_back(std::move(entry));
    for (const auto& child : object.Children()) AddObjects(*child, out);
}

}  // namespace

nlohmann::json StateDump(Runtime& runtime) {
    SceneManager& scenes = runtime.Scenes();
    nlohmann::json dump;
    dump["scene"] = {{"buildIndex", scenes.ActiveSceneBuildIndex()}, {"name", scenes.ActiveSceneName()}};
    // Made an array explicitly, so a scene without active objects gives [] and not null; the
    // preferences below start as an object for the same reason.
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& root : scenes.Roots()) AddObjects(*root, objects);
    dump["objects"] = std::move(objects);
    nlohmann::json prefs = nlohmann::json::object();
    if (Preferences* store = runtime.GetPreferences()) {
        for (const Preferences::Entry& e : store->All()) {
            switch (e.type) {
                case Preferences::Entry::Type::Int: prefs[e.key] = e.intValue; break;
                case Preferences::Entry::Type::Float: prefs[e.key] = e.floatValue; break;
                case Preferences::Entry::Type::String: prefs[e.key] = e.stringValue; break;
            }
        }
    }
    dump["preferences"] = std::move(prefs);
    if (AudioSystem* audio = runtime.Service<AudioSystem>()) dump["audio"] = audio->Snapshot().ToJson();
    return dump;
}

bool WriteStateDump(Runtime& runtime, const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Typed text and stored keys and values are whatever bytes they were given; a byte
    // that is not UTF-8 is written as U+FFFD so the dump stays JSON.
    if (out) out << StateDump(runtime).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // One test covers both a file that did not open and a write that failed.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace Engine
