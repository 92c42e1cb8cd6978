// The piano level as the game runs it: the launch singletons (game state,
// texts, audio on the silent backend), then the real level 10 scene, with its
// MusicManager fields changed where a test needs other scene data. Keys are
// tapped through the pointer path, one frame per tap.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/scene_object.h"
#include "game/levels/piano/music_manager.h"
#include "game/managers/audio_manager.h"
#include "support/launch.h"

namespace Resources::Scripts::Levels::Level10 {

constexpr const char* PianoPath = "/Canvas/LevelElementsPanel/Piano";
constexpr const char* KeysPath = "/Canvas/LevelElementsPanel/Piano/Keys/";
constexpr const char* PlayButtonPath = "/Canvas/LevelElementsPanel/Piano/MelodyCard/PlayButton";

// Key object names in note-code order.
inline const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = {"C",  "D",  "E",  "F",  "G",  "A",  "B",  "C1",  "D1",
                                                   "E1", "F1", "CS", "DS", "FS", "GS", "AS", "CS1", "DS1"};
    return names;
}

class PianoTest : public Engine::LaunchTest {
protected:
    // edit: changes the MusicManager component's JSON before the scene loads.
    MusicManager& Open(const std::function<void(nlohmann::json&)>& edit = nullptr) {
        Launch();
        std::ifstream file(Engine::ContentDir() / "scenes" / "level_10.json");
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::json scene = nlohmann::json::parse(text.str());
        if (edit) edit(MusicComponent(scene));
        Engine::LoadReport report = h.LoadText(scene.dump(), "Level10", 10);
        EXPECT_TRUE(report.faults.empty()) << report.faults.front();
        h.Step();
        MusicManager* music = h.Get<MusicManager>(PianoPath);
        EXPECT_NE(music, nullptr);
        return *music;
    }

    // Presses and releases over the centre of an object, in one frame.
    void Tap(const std::string& path) { h.Tap(path); }
    void TapKey(const std::string& name) { Tap(KeysPath + name); }
    void TapKeys(const std::vector<std::string>& names) {
        for (const auto& n : names) TapKey(n);
    }

    bool Marked(const std::string& key) {
        Engine::SceneObject* highlight = h.Find(std::string(KeysPath) + key + "/Marked");
        return highlight && highlight->ActiveSelf();
    }
    // The keys whose highlight shows, in code order.
    std::vector<std::string> MarkedKeys() {
        std::vector<std::string> out;
        for (const auto& k : KeyNames()) {
            if (Marked(k)) out.push_back(k);
        }
        return out;
    }

    Engine::SilentAudioBackend& Backend() {
        return static_cast<Engine::SilentAudioBackend&>(h.GetRuntime().Service<Engine::AudioSystem>()->Backend());
    }
    // The clip address of the voice started last, "piano/C4".
    std::string LastClip() {
        const auto& voices = Backend().Voices();
        return voices.empty() ? "" : voices.rbegin()->second.clip;
    }

    // Counts the verdicts the scene would hand to the menu.
    void CountVerdicts(MusicManager& music) {
        music.melodyPlayedSuccessfully.AddListener([this] { ++successes; });
        music.melodyPlayedWrong.AddListener([this] { ++failures; });
    }

    static nlohmann::json& MusicComponent(nlohmann::json& node) {
        static nlohmann::json none;
        if (node.is_object() && node.value("type", "") == "MusicManager") return node;
        if (node.is_object() || node.is_array()) {
            for (auto& child : node) {
                nlohmann::json& found = MusicComponent(child);
                if (&found != &none) return found;
            }
        }
        return none;
    }

    int successes = 0;
    int failures = 0;
};

}  // namespace Resources::Scripts::Levels::Level10
