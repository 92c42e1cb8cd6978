// The game's own content checks, run by --check-content after the engine's
// (every listed scene, every prefab, the localization files as JSON). The game
// registers them at start-up; the engine cannot know what a level needs.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

class TextMeasure;

struct ContentCheckInput {
    std::filesystem::path root;              // the content folder
    std::shared_ptr<Assets> assets;
    std::vector<SceneInfo> sceneList;        // as read, faults and all
    TextMeasure* measure = nullptr;          // the real fonts; null when none can be opened
    std::filesystem::path scratch;           // a folder for preference stores, removed afterwards
    std::function<void(const std::string&)> fault;  // one line: "<file>: <object>: <what>"
};

using ContentCheck = std::function<void(const ContentCheckInput&)>;

// Checks run in the order they were added; adding the same name twice keeps the first.
void AddContentCheck(const std::string& name, ContentCheck check);
void RunContentChecks(const ContentCheckInput& input);

}  // namespace Engine
