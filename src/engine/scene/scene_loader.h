// Scene files: JSON trees of objects with their components, field values and
// event wiring, and placements of prefabs with overrides.
//
//   {"objects": [
//     {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
//      "components": [{"type": "Image", "sprite": "ui/panel", "color": "#ffffffff"}],
//      "children": [
//        {"prefab": "InLevelMenu", "name": "Menu",
//         "overrides": [{"path": "HintPanel", "active": false,
//                        "components": {"Scaler": {"speed": 2}}}]}]}]}
//
// Object keys: name, tag, active, position, rotation (Euler degrees), scale,
// rect (anchorMin, anchorMax, pivot, anchoredPosition, size, offsetMin,
// offsetMax), components, children; or prefab (a file under content/prefabs),
// overrides and the root keys above, which replace the prefab root's.
// An override names an object of the prefab by its path below the root ("" or
// "." for the root) and may set its keys, merge fields into its components
// ("components": {"Type": {fields}}), or append "addComponents" and
// "addChildren". Added children belong to the placing file: faults in them name
// that file, and their "./" paths start where the placement's own would.
// Each component is {"type": Name, "enabled": bool, <field>: value ...}.
//
// Bad data never stops a load: every fault is reported as
// "<file>: <object path>: <what>" and the rest of the scene is built.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Assets;
class SceneManager;
class SceneObject;
class SceneComponent;

struct LoadReport {
    std::vector<std::string> faults;
};

class SceneBuilder {
public:
    SceneBuilder(SceneManager& scenes, Assets* assets);

    // Builds the objects of a scene file under the scene root. No lifecycle call yet.
    bool BuildScene(std::string_view text, const std::string& fileName, LoadReport* report);
    // Builds one prefab under a parent (for tools and tests); nullptr on failure.
    SceneObject* BuildPrefab(const std::string& prefabName, SceneObject* parent, LoadReport* report);
    // Creation and enable calls of everything built, in creation order.
    void RunCreation();

    // Checks a prefab file alone: builds it in a scratch scene and reports faults.
    static void CheckPrefabText(std::string_view text, const std::string& fileName, SceneManager& scratch,
                                Assets* assets, LoadReport& report);

private:
    struct Source {
        std::string file;
        std::weak_ptr<SceneObject> root;  // the prefab instance, for "./" paths
    };
    SceneObject* BuildNode(const nlohmann::json& node, SceneObject* parent, const Source& source, int depth);
    SceneObject* PlacePrefab(const nlohmann::json& node, SceneObject* parent, const Source& source, int depth);
    void ApplyTransform(const nlohmann::json& node, SceneObject& object, const std::string& where);
    void BuildComponents(const nlohmann::json& list, SceneObject& object, const Source& source);
    void Fault(const std::string& line);
    SceneObject* ResolvePath(std::string_view path, const Source& source) const;

    // Children that an override's "addChildren" put into a prefab, built with the placing file's source.
    struct Placed {
        nlohmann::json node;
        Source source;
        int depth;
    };

    SceneManager& _scenes;
    Assets* _assets;
    std::vector<Placed> _placed;
    std::vector<std::string> _faults;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::shared_ptr<SceneComponent>> _built;
};

}  // namespace Engine
