// The card levels as the game runs them: the launch singletons (game state,
// texts, audio on the silent backend), then the real level scene with its
// card components changed where a test needs other scene data. Cards are
// tapped through the pointer path, one frame per tap; the generator is
// seeded so that every deal is the same from run to run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/assets/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/launch.h"

namespace Resources::Scripts::Levels::Level1 {

// The face names of the folder in listing order, the fifth left out.
inline const std::vector<std::string>& DealtFaceNames() {
    static const std::vector<std::string> names = {"01_apple",      "02_banana",     "03_cherry",  "04_grape",
                                                   "06_orange",     "07_pear",       "08_strawberry", "09_watermelon",
                                                   "10_pineapple",  "11_kiwi",       "12_peach",   "13_plum"};
    return names;
}

inline std::map<std::string, int> CountNames(const std::vector<Engine::SpriteRef>& faces) {
    std::map<std::string, int> counts;
    for (const auto& f : faces) ++counts[f ? f->Name() : ""];
    return counts;
}

class CardsTest : public Engine::LaunchTest {
protected:
    // Opens content/scenes/level_<NN>.json; edit changes the named component's JSON first.
    void Open(int level, const std::string& component = "", const std::function<void(nlohmann::json&)>& edit = nullptr,
              bool start = true) {
        Engine::Random::Seed(7);
        Launch();
        char file[32];
        std::snprintf(file, sizeof file, "level_%02d.json", level);
        std::ifstream in(Engine::ContentDir() / "scenes" / file);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json scene = nlohmann::json::parse(text.str());
        if (edit) {
            nlohmann::json* found = FindComponent(scene, component);
            ASSERT_NE(found, nullptr) << component;
            edit(*found);
        }
        Engine::LoadReport report = h.LoadText(scene.dump(), "Level" + std::to_string(level), level);
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        if (start) h.Step();
    }

    Engine::SceneObject* Card(int k) { return h.Find(cardsPath + std::to_string(k)); }
    Engine::Image* CardImage(int k) {
        Engine::SceneObject* card = Card(k);
        return card ? card->GetComponent<Engine::Image>() : nullptr;
    }
    std::string Shown(int k) {
        Engine::Image* image = CardImage(k);
        return image && image->sprite ? image->sprite->Name() : "";
    }
    bool Clickable(int k) {
        Engine::SceneObject* card = Card(k);
        auto* button = card ? card->GetComponent<Engine::Button>() : nullptr;
        return button && button->IsInteractable();
    }

    // Presses and releases over the centre of card k, in one frame.
    void Tap(int k) { TapPath(cardsPath + std::to_string(k)); }
    void TapPath(const std::string& path) { h.Tap(path); }
    bool Active(const std::string& path) {
        Engine::SceneObject* o = h.Find(path);
        return o && o->ActiveInHierarchy();
    }

    static nlohmann::json* FindComponent(nlohmann::json& node, const std::string& type) {
        if (node.is_object() && node.value("type", "") == type) return &node;
        if (node.is_object() || node.is_array()) {
            for (auto& child : node) {
                if (nlohmann::json* found = FindComponent(child, type)) return found;
            }
        }
        return nullptr;
    }

    std::string cardsPath;
};

}  // namespace Resources::Scripts::Levels::Level1
