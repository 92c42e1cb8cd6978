// The state dump of a play script: what a test needs to compare two runs.
//   {"scene": {"buildIndex": 3, "name": "Level3"},
//    "objects": [{"path": "/Canvas/Title", "position": [540, 1800], "text": "Level 3"},
//                {"path": "/Canvas/Wheel", "position": [540, 230], "rotation": 41.5}, ...],
//    "preferences": {"Hints": 3, "Language": "en", ...},
//    "audio": {...}}            (when the runtime has an audio system)
// Objects are the active ones, depth first in hierarchy order, with the world
// position (and z rotation when not 0) in tenths of a unit; "text" is the
// label of a Text on the object. Main thread, between frames or in one.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class Runtime;

nlohmann::json StateDump(Runtime& runtime);
// Writes StateDump as indented JSON, with every byte that is not UTF-8 replaced by
// U+FFFD; false with a reason when the file cannot be written.
bool WriteStateDump(Runtime& runtime, const std::filesystem::path& file, std::string& error);

}  // namespace Engine
