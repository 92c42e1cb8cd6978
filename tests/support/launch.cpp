/*
 * Cuts the real intro scene down to the named top-level objects, in the order the names are given,
 * and starts the harness on that cut. IntroObjects notes a problem as a test failure yet still
 * returns scene text that parses, so Launch loads what it gets without a check of its own.
 */
#include "support/launch.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"

namespace Engine {

std::string IntroObjects(const std::vector<std::string>& names) {
    std::ifstream file(ContentDir() / "scenes" / "intro.json");
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json intro = nlohmann::json::parse(text.str(), nullptr, false);
    nlohmann::json objects = nlohmann::json::array();
    if (intro.is_discarded() || !intro.contains("objects")) {
        ADD_FAILURE() << "content/scenes/intro.json is not a scene";
        return nlohmann::json{{"objects", objects}}.dump();
    }
    for (const std::string& name : names) {
        bool found = false;
        for (const nlohmann::json& object : intro["objects"]) {
            if (object.value("name", "") == name) {
                objects.push_back(object);
                found = true;
                break;
            }
        }
        if (!found) ADD_FAILURE() << "content/scenes/intro.json has no top-level object " << name;
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

void LaunchTest::Launch(const std::vector<std::string>& managers) {
    AudioSystem::Install(h.GetRuntime(), std::make_unique<SilentAudioBackend>());
    LoadReport report = h.LoadText(IntroObjects(managers), "Intro", 0);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    h.Step();
}

}  // namespace Engine
