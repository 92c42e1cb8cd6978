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
// "<file>: <object path>: <what>" and the rest of the scene is built. Objects
// nested deeper than MaxObjectDepth are refused (with their children), so
// that everything that walks the hierarchy has a bounded depth to walk.
// Loading costs time in proportion to the objects built; an object's path is
// made only when a fault names it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/json_arena.h"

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
    static constexpr int MaxObjectDepth = 5000;  // within what JsonRead::Parse takes, at two levels an object

    // quiet: faults go to the report only, not the log (a scene looked at before it loads).
    SceneBuilder(SceneManager& scenes, Assets* assets, bool quiet = false);

    // Builds the objects of a scene file under the scene root. No lifecycle call yet.
    bool BuildScene(std::string_view text, const std::string& fileName, LoadReport* report);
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
    // How deep a node sits: in prefabs placed inside prefabs, and in objects
    // (the node's parent is `objects` deep).
    struct Depth {
        int prefabs = 0;
        int objects = 0;
    };
    // What one placement of a prefab changed. The prefab's parsed file is
    // shared by every placement and never written; a node that the placement
    // or its overrides changed has a patch: a copy of its own keys (its
    // children stay in the file, each found through its own patch) and the
    // children the placement added.
    struct NodePatch {
        nlohmann::json self;
        std::vector<std::size_t> added;  // indexes into _placed
    };
    struct Patches {
        std::unordered_map<const nlohmann::json*, NodePatch> nodes;  // by the node in the parsed file
        const NodePatch* Find(const nlohmann::json& node) const;
        // The node as the placement sees it.
        const nlohmann::json& View(const nlohmann::json& node) const;
        NodePatch& Of(const nlohmann::json& node);
    };
    // A node whose object is still to be built. `tree` keeps the JSON it sits
    // in alive, `patches` what its placement changed (null: nothing). A node
    // of the scene file itself is `parsed` (in the arena of the load) until
    // it is built: then its own keys are copied into `node` and `tree`, and
    // its children are queued from the arena.
    struct Pending {
        const nlohmann::json* node = nullptr;
        SceneObject* parent = nullptr;
        std::shared_ptr<Source> source;  // shared by the nodes of one file or placement
        std::shared_ptr<const nlohmann::json> tree;
        std::shared_ptr<const Patches> patches;
        Depth depth;
        const ArenaJson* parsed = nullptr;
    };
    // Builds what is queued, depth first in file order: a queue in place of
    // recursion, so that nesting costs no call stack.
    void BuildQueued();
    void QueueChildren(const nlohmann::json* children, const std::vector<std::size_t>& added, SceneObject* object,
                       const Pending& from);
    // The children of a scene file's node, from the arena of the load.
    void QueueParsedChildren(const ArenaJson* children, SceneObject* object, const Pending& from);
    // The children of a node of `pending`'s tree, with those its placement added.
    void QueueChildrenOf(const nlohmann::json& node, SceneObject* object, const Pending& pending);
    // One object with its components; its children are queued.
    SceneObject* BuildNode(const Pending& pending);
    // The object alone: name, tag, activity and transform.
    SceneObject* CreateObject(const nlohmann::json& node, SceneObject* parent, const Source& source);
    // A prefab placed with its overrides: the placement's keys replace its
    // root's, then each override patches the nodes it names.
    SceneObject* PlacePrefab(const Pending& pending);
    // A prefab file with a root object, parsed once and cached by the assets; nullptr after a fault.
    std::shared_ptr<const nlohmann::json> LoadPrefab(const std::string& name, const std::string& file,
                                                     const std::function<std::string()>& where);
    void ApplyPlacementKeys(const nlohmann::json& placement, const nlohmann::json& root, Patches& patches,
                            const std::string& file, SceneObject* parent, const std::function<std::string()>& where);
    static const nlohmann::json* FindNode(const nlohmann::json& root, std::string_view path, const Patches& patches);
    // A prefab's root first, so that "./" paths have something to start from,
    // then its components; its children are queued.
    SceneObject* BuildPrefabRoot(const Pending& pending);
    void ApplyOverride(const nlohmann::json& override, const nlohmann::json& prefabRoot, Patches& patches,
                       const std::string& prefabName, const Pending& placement, const std::string& where);
    // An override's "components": fields merged into the prefab's own components.
    void OverrideComponents(const nlohmann::json& byType, nlohmann::json& target, const std::string& prefabName,
                            const Pending& placement, const std::string& at);
    // An override's "addComponents" or "addChildren".
    void AppendToPrefab(const std::string& key, const nlohmann::json& items, const nlohmann::json& original,
                        NodePatch& patch, const std::string& prefabName, const Pending& placement,
                        const std::string& at);
    void ApplyTransform(const nlohmann::json& node, SceneObject& object, const Source& source);
    void BuildComponents(const nlohmann::json& list, SceneObject& object, const std::shared_ptr<Source>& source);
    void Fault(const std::string& line);
    static std::string At(const std::string& file, const SceneObject* object);
    static std::string At(const std::string& file, const SceneObject* parent, std::string_view name);
    SceneObject* ResolvePath(std::string_view path, const Source& source) const;

    // Children that an override's "addChildren" put into a prefab, built with the placing file's source.
    struct Placed {
        const nlohmann::json* node = nullptr;
        // What the node sits in: the placing file, or a patch of it.
        std::shared_ptr<const nlohmann::json> tree;
        std::shared_ptr<const Patches> patches;
        std::shared_ptr<Source> source;
        int prefabs = 0;
    };

    SceneManager& _scenes;
    Assets* _assets;
    std::vector<Placed> _placed;
    std::vector<std::string> _faults;
    bool _quiet = false;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::shared_ptr<SceneComponent>> _built;
    std::vector<Pending> _pending;
};

}  // namespace Engine
