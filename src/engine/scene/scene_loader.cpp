/*
 * Turns scene and prefab JSON into live objects and components, recording bad data as faults and
 * building the rest where it can. Nodes wait on the _pending stack; each one popped becomes an
 * object, gets its components and queues its children. A node that names a prefab is replaced by
 * that prefab's root, with the placement's changes held in Patches beside the cached tree. Field
 * reads may put work off in _deferred, which runs once the stack is empty. Finished components
 * collect in _built until RunCreation activates them, so RunCreation belongs after a build.
 */
#include "engine/scene/scene_loader.h"

#include "engine/assets/assets.h"
#include "engine/assets/json_read.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace Engine {
namespace {

using nlohmann::json;

// Checked against the number of placements around a node: counts 0 to 15 may place a prefab and 16
// is refused, so a prefab that places itself ends in a fault instead of building without end.
constexpr int MaxPrefabDepth = 16;
// Marks, in a patched node, a component whose fields a placement's override set (the placing file).
constexpr const char* OverriddenByKey = "$overriddenBy";

// CreateObject faults on keys outside this list and ApplyOverride accepts keys from it, so a new
// object key has to be added here as well as where it is read.
const char* const ObjectKeys[] = {"name",     "tag",        "active",   "position", "rotation", "scale",
                                  "rect",     "components", "children", "prefab",   "overrides"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : ObjectKeys) {
        if (key == k) return true;
    }
    return false;
}

}  // namespace

// Patches are keyed by the node's address, so a copy of a node finds nothing, and the cached tree
// has to stay alive and unmoved as long as its patches are used.
const SceneBuilder::NodePatch* SceneBuilder::Patches::Find(const json& node) const {
    auto it = nodes.find(&node);
    return it == nodes.end() ? nullptr : &it->second;
}

const json& SceneBuilder::Patches::View(const json& node) const {
    const NodePatch* patch = Find(node);
    return patch ? patch->self : node;
}

// Returns the node's patch, making it on first use from a copy of the node's keys. Later calls for
// the same node return the same patch, so the placement's keys and several overrides add up, the
// last write to a key winning.
SceneBuilder::NodePatch& SceneBuilder::Patches::Of(const json& node) {
    auto [it, added] = nodes.try_emplace(&node);
    if (added) {
        // The node's own keys; its children stay in the cached tree, found through their own patches.
        it->second.self = json::object();
        for (auto m = node.begin(); m != node.end(); ++m) {
            if (m.key() != "children") it->second.self[m.key()] = m.value();
        }
    }
    return it->second;
}

// Finds the node at a name path ("A/B") inside a prefab's tree, as patched so far.
const json* SceneBuilder::FindNode(const json& root, std::string_view path, const Patches& patches) {
    // An empty path yields the root itself, and empty or "." parts are skipped, so "./A//B" walks
    // to A and then B. The first child with a matching name wins. The walk follows only children
    // written in this prefab's file, so nodes inside a prefab nested there are not found.
    const json* node = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const json* children = JsonRead::Member(*node, "children");
        if (!children || !children->is_array()) return nullptr;
        const json* next = nullptr;
        for (const auto& child : *children) {
            // Names are compared as patched: once one override renames A to B, later overrides
            // must say B to reach it.
            const std::string* name = JsonRead::String(patches.View(child), "name");
            if (name && *name == part) {
                next = &child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

namespace {

// The component entry of a type on a prefab node, for overrides.
json* FindComponentSpec(json& node, std::string_view typeName) {
    json* list = JsonRead::Member(node, "components");
    if (!list || !list->is_array()) return nullptr;
    for (auto& spec : *list) {
        const std::string* type = JsonRead::String(spec, "type");
        if (type && *type == typeName) return &spec;
    }
    return nullptr;
}

// Sets each member of `fields` on target[key]; `target` must be an object.
// When target[key] is missing, or is not an object (false), it becomes `fields`.
bool MergeMembers(json& target, const char* key, const json& fields) {
    // The merge is one level deep: with {size: [10, 10]} over {size: [4, 4], pivot: [0, 0]}, size
    // is replaced whole and pivot stays. False lets the caller report that a value of the wrong
    // kind was thrown away; a missing member is no mistake.
    json* into = JsonRead::Member(target, key);
    if (!into || !into->is_object()) {
        bool wasObject = !into;
        target[key] = fields;
        return wasObject;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) (*into)[it.key()] = it.value();
    return true;
}

// Counts the object itself: null gives 0 and an object without a parent gives 1, which is the
// depth of a child placed under it, as top objects have depth 0.
int DepthOf(const SceneObject* object) {
    int depth = 0;
    for (; object; object = object->Parent()) ++depth;
    return depth;
}

}  // namespace

SceneBuilder::SceneBuilder(SceneManager& scenes, Assets* assets, bool quiet)
    : _scenes(scenes), _assets(assets), _quiet(quiet) {}

// A quiet builder still records the fault, so BuildScene's result and report do not depend on
// _quiet; only the log does.
void SceneBuilder::Fault(const std::string& line) {
    if (!_quiet) Log::Error(line);
    _faults.push_back(line);
}

std::string SceneBuilder::At(const std::string& file, const SceneObject* object) {
    return file + ": " + (object ? object->Path() : std::string());
}

std::string SceneBuilder::At(const std::string& file, const SceneObject* parent, std::string_view name) {
    std::string line = At(file, parent);
    line += '/';
    line += name;
    return line;
}

bool SceneBuilder::BuildScene(std::string_view text, const std::string& fileName, LoadReport* report) {
    // The file's tree lives in one arena, dropped whole when the build is done:
    // what an object keeps of it is copied as that object is built.
    JsonArena document(JsonArena::ExpectedSize(text.size()));
    std::string error;
    // _faults is kept from one call to the next, so only those recorded after this point count for
    // this scene's report and result.
    std::size_t before = _faults.size();
    const ArenaJson* objects = nullptr;
    if (!document.Parse(text, &error)) {
        Fault(fileName + ": " + error);
    } else if ((objects = JsonArena::Member(document.Root(), "objects")) && objects->is_array()) {
        // Holds only what the top objects inherit. Its object depth of -1 becomes 0 when
        // QueueParsedChildren adds one. Its source gets no root, which is how ResolvePath tells a
        // scene file's paths from a prefab's.
        Pending top{nullptr, nullptr, std::make_shared<Source>(Source{fileName, {}}), nullptr, nullptr, Depth{0, -1}};
        QueueParsedChildren(objects, nullptr, top);
        BuildQueued();
        // Run only after the whole tree is built, so a reference to an object further down the
        // file can be found. It comes before the faults are copied below, because these reads can
        // record faults too.
        for (auto& fn : _deferred) fn();
        _deferred.clear();
    } else {
        Fault(fileName + ": expected {\"objects\": [...]}");
    }
    if (report) report->faults.insert(report->faults.end(), _faults.begin() + static_cast<std::ptrdiff_t>(before), _faults.end());
    return _faults.size() == before;
}

// Builds a prefab under a temporary object in `scratch`, only to collect its faults. RunCreation
// is not called, so no component is activated from here, and the holder is destroyed at the end.
void SceneBuilder::CheckPrefabText(std::string_view text, const std::string& fileName, SceneManager& scratch,
                                   Assets* assets, LoadReport& report) {
    json j;
    std::string error;
    json* root = JsonRead::Parse(text, j, &error) ? JsonRead::Member(j, "root") : nullptr;
    if (!root || !root->is_object()) {
        std::string line = fileName + ": " + (error.empty() ? "expected {\"root\": {object}}" : error);
        Log::Error(line);
        report.faults.push_back(line);
        return;
    }
    SceneBuilder builder(scratch, assets);
    ++scratch._building;
    SceneObject* holder = scratch.CreateObject("PrefabCheck");
    auto tree = std::make_shared<const json>(std::move(*root));
    builder.BuildPrefabRoot(Pending{tree.get(), holder, std::make_shared<Source>(Source{fileName, {}}), tree, nullptr,
                                    Depth{0, DepthOf(holder)}});
    builder.BuildQueued();
    for (auto& fn : builder._deferred) fn();
    --scratch._building;
    report.faults.insert(report.faults.end(), builder._faults.begin(), builder._faults.end());
    scratch.Destroy(holder);
}

// Scene files leave source.root unset, so there "./A" is looked up as "/A" through the scene
// manager; inside a prefab it is A below the prefab's root. "." means that root, and gives null in
// a scene file. Other paths go to the scene manager even when a prefab holds them.
SceneObject* SceneBuilder::ResolvePath(std::string_view path, const Source& source) const {
    std::shared_ptr<SceneObject> root = source.root.lock();
    if (path == ".") return root.get();
    if (path.starts_with("./")) {
        if (!root) return _scenes.FindByPath(path.substr(1));
        return root->FindDescendant(path.substr(2));
    }
    return _scenes.FindByPath(path);
}

// The stack gives depth-first order without recursion: with A (children A1, A2) and B queued, the
// builds run A, A1, A2, B. A parent therefore exists before its children, which CreateObject needs
// for the parent's active state.
void SceneBuilder::BuildQueued() {
    while (!_pending.empty()) {
        // Taken off before it is built, because BuildNode pushes onto _pending and could move an
        // entry still in it.
        Pending next = std::move(_pending.back());
        _pending.pop_back();
        if (next.parsed) {
            // Its children stay in the arena and are queued from there.
            auto own = std::make_shared<const json>(JsonArena::Copy(*next.parsed, "children"));
            next.node = own.get();
            next.tree = std::move(own);
        }
        BuildNode(next);
    }
}

// Pushed last to first, so the first child is on top and is built first. Each entry points into
// the arena, and BuildQueued copies the node only when its turn comes, so the arena must outlive
// the queue.
void SceneBuilder::QueueParsedChildren(const ArenaJson* children, SceneObject* object, const Pending& from) {
    Depth inner{from.depth.prefabs, from.depth.objects + 1};
    const auto& items = children->get_ref<const ArenaJson::array_t&>();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        _pending.push_back(Pending{nullptr, object, from.source, nullptr, nullptr, inner, &*it});
    }
}

void SceneBuilder::QueueChildren(const json* children, const std::vector<std::size_t>& added, SceneObject* object,
                                 const Pending& from) {
    // Last child first onto the stack, so that the first is built first;
    // children a placement added come after the prefab's own.
    Depth inner{from.depth.prefabs, from.depth.objects + 1};
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
        // A child a placement added stands for itself, built as the placing file's.
        const Placed& placed = _placed[*it];
        // The two depths come from different places: prefab nesting counts from the file that
        // wrote the child, object nesting from where the child lands.
        _pending.push_back(Pending{placed.node, object, placed.source, placed.tree, nullptr,
                                   Depth{placed.prefabs, inner.objects}});
    }
    if (!children) return;
    for (auto it = children->rbegin(); it != children->rend(); ++it) {
        _pending.push_back(Pending{&*it, object, from.source, from.tree, from.patches, inner});
    }
}

// Takes the original node and not its patched view, since Patches::Of leaves "children" out of the
// view. Added children are queued even when the prefab's node has no list of its own.
void SceneBuilder::QueueChildrenOf(const json& node, SceneObject* object, const Pending& pending) {
    if (pending.parsed) {
        const ArenaJson* children = JsonArena::Member(*pending.parsed, "children");
        if (children && !children->is_array()) {
            Fault(At(pending.source->file, object) + ": \"children\" must be a list, got " +
                  JsonRead::Describe(JsonArena::Copy(*children)));
        } else if (children) {
            QueueParsedChildren(children, object, pending);
        }
        return;
    }
    const NodePatch* patch = pending.patches ? pending.patches->Find(node) : nullptr;
    static const std::vector<std::size_t> none;
    const std::vector<std::size_t>& added = patch ? patch->added : none;
    const json* children = JsonRead::Member(node, "children");
    if (children && !children->is_array()) {
        Fault(At(pending.source->file, object) + ": \"children\" must be a list, got " + JsonRead::Describe(children));
        children = nullptr;
    }
    if (children || !added.empty()) QueueChildren(children, added, object, pending);
}

SceneObject* SceneBuilder::BuildNode(const Pending& pending) {
    // What an override changed stands in the node's patch; its children are the cached tree's.
    const json& original = *pending.node;
    const json& node = pending.patches ? pending.patches->View(original) : original;
    const Source& source = *pending.source;
    if (!node.is_object()) {
        Fault(At(source.file, pending.parent, "?") + ": an object must be a JSON object, got " + JsonRead::Describe(node));
        return nullptr;
    }
    // depth.objects counts the ancestors, so adding 1 gives this object's own level: a top object
    // is level 1, and level MaxObjectDepth is the last one built.
    if (pending.depth.objects + 1 > MaxObjectDepth) {
        Fault(At(source.file, pending.parent, JsonRead::StringOr(node, "name", "?")) + ": objects nest deeper than " +
              std::to_string(MaxObjectDepth) + " levels; this one and its children are left out");
        return nullptr;
    }
    if (JsonRead::Member(node, "prefab")) {
        Pending placement = pending;
        // The placement is read through its patched view, so an outer prefab's override can change
        // the name, position or "overrides" of a prefab placed inside it.
        placement.node = &node;
        placement.parsed = nullptr;
        return PlacePrefab(placement);
    }
    SceneObject* object = CreateObject(node, pending.parent, source);
    if (const json* components = JsonRead::Member(node, "components")) BuildComponents(*components, *object, pending.source);
    QueueChildrenOf(original, object, pending);
    return object;
}

// A fault here does not stop the object: without a usable name it is called "Object", and a bad
// tag or active value leaves what the scene manager set up, so its children still get a parent.
SceneObject* SceneBuilder::CreateObject(const json& node, SceneObject* parent, const Source& source) {
    const std::string* name = JsonRead::String(node, "name");
    // Paths are made only for a fault: building stays linear in the objects.
    auto where = [&] { return At(source.file, parent, name ? *name : "?"); };
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!IsObjectKey(it.key())) Fault(where() + ": unknown object key \"" + it.key() + "\"");
    }
    if (!name) {
        const json* given = JsonRead::Member(node, "name");
        Fault(where() + (given ? ": \"name\" must be a string, got " + JsonRead::Describe(given)
                               : std::string(": an object needs a \"name\"")));
    }
    SceneObject* object = _scenes.CreateObject(name ? *name : std::string("Object"), parent);
    if (const json* tag = JsonRead::Member(node, "tag")) {
        if (const std::string* s = JsonRead::AsString(tag)) object->SetTag(*s);
        else Fault(At(source.file, object) + ": \"tag\" must be a string, got " + JsonRead::Describe(tag));
    }
    if (const json* active = JsonRead::Member(node, "active")) {
        if (std::optional<bool> on = JsonRead::AsBool(active)) {
            // Written straight to the fields, as no component is attached yet. An object with
            // "active": true under an inactive parent gets _activeSelf true and _activeInHierarchy
            // false.
            object->_activeSelf = *on;
            object->_activeInHierarchy = object->_activeSelf && (!parent || parent->ActiveInHierarchy());
        } else {
            Fault(At(source.file, object) + ": \"active\" must be true or false, got " + JsonRead::Describe(active));
        }
    }
    ApplyTransform(node, *object, source);
    return object;
}

// Loads the prefab, gathers the placement's changes as patches, then builds the prefab's root
// where the placement stood, under the same parent. Placement keys go in before the overrides, so
// an override with path "." wins over the same key on the placement.
SceneObject* SceneBuilder::PlacePrefab(const Pending& pending) {
    const json& node = *pending.node;
    const std::string* prefabName = JsonRead::String(node, "prefab");
    // A placement without a name of its own is shown by its prefab's.
    auto where = [&] {
        return At(pending.source->file, pending.parent,
                  JsonRead::StringOr(node, "name", prefabName ? "(" + *prefabName + ")" : std::string("(prefab)")));
    };
    if (!prefabName) {
        Fault(where() + ": \"prefab\" must be a prefab name, got " + JsonRead::Describe(JsonRead::Member(node, "prefab")));
        return nullptr;
    }
    if (pending.depth.prefabs >= MaxPrefabDepth) {
        Fault(where() + ": prefab \"" + *prefabName + "\" nests too deep (a prefab that places itself?)");
        return nullptr;
    }
    std::string file = "prefabs/" + *prefabName + ".json";
    std::shared_ptr<const json> tree = LoadPrefab(*prefabName, file, where);
    if (!tree) return nullptr;
    // The parsed file stays as the assets cached it; what this placement
    // changes goes into patches of the nodes it changes.
    const json& root = *JsonRead::Member(*tree, "root");
    auto patches = std::make_shared<Patches>();
    ApplyPlacementKeys(node, root, *patches, file, pending.parent, where);
    if (const json* overrides = JsonRead::Member(node, "overrides")) {
        if (!overrides->is_array()) {
            Fault(where() + ": \"overrides\" must be a list, got " + JsonRead::Describe(overrides));
        } else {
            for (const auto& o : *overrides) ApplyOverride(o, root, *patches, *prefabName, pending, where());
        }
    }
    // References inside the prefab start from its root.
    auto inner = std::make_shared<Source>(Source{file, {}});
    // The prefab's root takes the placement's own place, so prefab nesting goes up by one while
    // object depth stays.
    Depth innerDepth{pending.depth.prefabs + 1, pending.depth.objects};
    if (patches->nodes.empty()) patches.reset();
    Pending placed{&root, pending.parent, inner, tree, patches, innerDepth};
    const json& rootView = patches ? patches->View(root) : root;
    // A prefab whose root is itself a placement goes round again with the patched root as the
    // placement, so the outer name, position and rect carry over to the inner prefab. Each round
    // adds 1 to the prefab depth, so MaxPrefabDepth ends a loop.
    if (JsonRead::Member(rootView, "prefab")) {
        placed.node = &rootView;
        return PlacePrefab(placed);
    }
    return BuildPrefabRoot(placed);
}

std::shared_ptr<const json> SceneBuilder::LoadPrefab(const std::string& name, const std::string& file,
                                                     const std::function<std::string()>& where) {
    std::string error;
    std::shared_ptr<const json> prefab = _assets ? _assets->LoadJson("prefabs/" + name, &error) : nullptr;
    // No prefab and no error text is reported against the placing file, as a missing prefab; a
    // load error or a missing "root" object is reported against the prefab's own file. A builder
    // without assets ends here too.
    if (!prefab && error.empty()) {
        Fault(where() + ": no prefab file content/" + file);
        return nullptr;
    }
    if (!prefab || !JsonRead::Object(*prefab, "root")) {
        Fault(file + ": " + (error.empty() ? "expected {\"root\": {object}}" : error));
        return nullptr;
    }
    return prefab;
}

void SceneBuilder::ApplyPlacementKeys(const json& placement, const json& root, Patches& patches,
                                      const std::string& file, SceneObject* parent,
                                      const std::function<std::string()>& where) {
    // These keys replace the root's value whole, while "rect" below is merged, so a placement may
    // give just anchoredPosition and keep the prefab's anchors.
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"}) {
        if (const json* value = JsonRead::Member(placement, key)) patches.Of(root).self[key] = *value;
    }
    const json* rect = JsonRead::Member(placement, "rect");
    if (!rect) return;
    json& self = patches.Of(root).self;
    if (!rect->is_object()) {
        Fault(where() + ": \"rect\" must be an object, got " + JsonRead::Describe(rect));
    } else if (!MergeMembers(self, "rect", *rect)) {
        Fault(At(file, parent, JsonRead::StringOr(self, "name", "?")) +
              ": \"rect\" must be an object; the placement's rect is used alone");
    }
}

void SceneBuilder::ApplyOverride(const json& o, const json& prefabRoot, Patches& patches,
                                 const std::string& prefabName, const Pending& placement, const std::string& where) {
    const std::string* path = JsonRead::String(o, "path");
    if (!path) {
        Fault(where + ": an override needs a \"path\" inside the prefab");
        return;
    }
    const json* found = FindNode(prefabRoot, *path, patches);
    if (!found) {
        Fault(where + ": override path \"" + *path + "\" is not in prefab " + prefabName);
        return;
    }
    const std::string at = where + ": override \"" + *path + "\"";
    NodePatch& patch = patches.Of(*found);
    json* target = &patch.self;
    // The JSON library iterates keys in sorted order, which puts "addComponents" before
    // "components": one override entry may add a component and set its fields.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& key = it.key();
        if (key == "path") continue;
        if (key == "components") {
            OverrideComponents(*it, *target, prefabName, placement, at);
        } else if (key == "addComponents" || key == "addChildren") {
            AppendToPrefab(key, *it, *found, patch, prefabName, placement, at);
        } else if (key == "rect") {
            if (!it->is_object()) {
                Fault(at + ": \"rect\" must be an object, got " + JsonRead::Describe(*it));
            } else if (!MergeMembers(*target, "rect", *it)) {
                Fault(at + ": its \"rect\" in prefab " + prefabName + " is not an object; the override's is used alone");
            }
        } else if (IsObjectKey(key) && key != "children" && key != "prefab") {
            (*target)[key] = it.value();
        } else {
            Fault(at + ": unknown key \"" + key + "\"");
        }
    }
}

void SceneBuilder::OverrideComponents(const json& byType, json& target, const std::string& prefabName,
                                      const Pending& placement, const std::string& at) {
    if (!byType.is_object()) {
        Fault(at + ": \"components\" maps type names to fields, got " + JsonRead::Describe(byType));
        return;
    }
    for (auto c = byType.begin(); c != byType.end(); ++c) {
        if (!c->is_object()) {
            Fault(at + ": components." + c.key() + " must be an object of fields, got " + JsonRead::Describe(*c));
            continue;
        }
        json* spec = FindComponentSpec(target, c.key());
        if (!spec) {
            Fault(at + ": no " + c.key() + " there in prefab " + prefabName);
            continue;
        }
        // Each named field is replaced whole, in the patch's copy of the component; fields not
        // named keep the prefab's value.
        for (auto f = c->begin(); f != c->end(); ++f) (*spec)[f.key()] = f.value();
        // Faults in these values are the placing file's to fix.
        (*spec)[OverriddenByKey] = placement.source->file;
    }
}

void SceneBuilder::AppendToPrefab(const std::string& key, const json& items, const json& original, NodePatch& patch,
                                  const std::string& prefabName, const Pending& placement, const std::string& at) {
    const bool components = key == "addComponents";
    const char* listName = components ? "components" : "children";
    if (!items.is_array()) {
        Fault(at + ": \"" + key + "\" must be a list, got " + JsonRead::Describe(items));
        return;
    }
    // Components are the patch's own copy; children stay in the cached tree.
    const json* list = components ? JsonRead::Member(patch.self, listName) : JsonRead::Member(original, listName);
    if (list && !list->is_array()) {
        Fault(at + ": its \"" + listName + "\" in prefab " + prefabName + " is not a list");
        return;
    }
    if (components) {
        json& into = list ? patch.self[listName] : (patch.self[listName] = json::array());
        for (const auto& item : items) into.push_back(item);
        return;
    }
    for (const auto& item : items) {
        // Added children belong to the placing file: their faults name it,
        // and their "./" paths start where the placement's own do.
        patch.added.push_back(_placed.size());
        // The entry shares the tree and the patches because `item` points into one or the other,
        // depending on whether the placement itself was patched. The node's patch keeps an index,
        // which stays good when _placed grows.
        _placed.push_back(Placed{&item, placement.tree, placement.patches, placement.source, placement.depth.prefabs});
    }
}

SceneObject* SceneBuilder::BuildPrefabRoot(const Pending& pending) {
    const json& original = *pending.node;
    const json& root = pending.patches ? pending.patches->View(original) : original;
    const Source& source = *pending.source;
    SceneObject* object = CreateObject(root, pending.parent, source);
    // The nodes of the prefab share this Source, so setting root once, before its components are
    // read, gives them the same start for "./" paths.
    pending.source->root = object->shared_from_this();
    if (const json* components = JsonRead::Member(root, "components")) BuildComponents(*components, *object, pending.source);
    QueueChildrenOf(original, object, pending);
    return object;
}

void SceneBuilder::ApplyTransform(const json& node, SceneObject& object, const Source& source) {
    FieldContext ctx;
    ctx.faults = &_faults;
    ctx.file = source.file;
    ctx.object = &object;
    auto read3 = [&](const char* key, Vector3 fallback) {
        Vector3 v = fallback;
        if (const json* value = JsonRead::Member(node, key)) {
            ctx.where = key;
            // FieldContext logs and records the fault itself.
            FieldCodec<Vector3>::Read(*value, v, ctx);
        }
        return v;
    };
    object._localPosition = read3("position", {});
    object._localEuler = read3("rotation", {});
    object._localScale = read3("scale", {1, 1, 1});
    const json* r = JsonRead::Member(node, "rect");
    if (!r) return;
    if (!r->is_object()) {
        Fault(At(source.file, &object) + ": \"rect\" must be an object, got " + JsonRead::Describe(r));
        return;
    }
    // An empty "rect": {} is enough to give the object a rect, with the values RectLayout starts
    // with.
    object._hasRect = true;
    RectLayout& rect = object._rect;
    auto read2 = [&](const char* key, Vector2& out) {
        const json* value = JsonRead::Member(*r, key);
        if (!value) return false;
        ctx.where.assign("rect.").append(key);
        return FieldCodec<Vector2>::Read(*value, out, ctx);
    };
    for (auto it = r->begin(); it != r->end(); ++it) {
        static const char* keys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "size", "offsetMin", "offsetMax"};
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) Fault(At(source.file, &object) + ": unknown rect key \"" + it.key() + "\"");
    }
    // The reading order is fixed here and not taken from the file. The offsets come last, each
    // seeded from the rect as it stands by then, so when a file gives both size and offsetMin,
    // offsetMin is applied on top.
    read2("anchorMin", rect.anchorMin);
    read2("anchorMax", rect.anchorMax);
    read2("pivot", rect.pivot);
    read2("anchoredPosition", rect.anchoredPosition);
    read2("size", rect.sizeDelta);
    Vector2 v;
    v = rect.OffsetMin();
    if (read2("offsetMin", v)) rect.SetOffsetMin(v);
    v = rect.OffsetMax();
    if (read2("offsetMax", v)) rect.SetOffsetMax(v);
}

void SceneBuilder::BuildComponents(const json& list, SceneObject& object, const std::shared_ptr<Source>& from) {
    const Source& source = *from;
    if (!list.is_array()) {
        Fault(At(source.file, &object) + ": \"components\" must be a list, got " + JsonRead::Describe(list));
        return;
    }
    const ComponentRegistry& registry = ComponentRegistry::Global();
    // One context for the object's components: the deferred reads take copies.
    FieldContext ctx;
    ctx.faults = &_faults;
    ctx.object = &object;
    ctx.assets = _assets;
    ctx.deferred = &_deferred;
    // Captures the source by shared pointer, as deferred reads run after the Pending that held it
    // is gone.
    ctx.resolvePath = [this, from](std::string_view path) { return ResolvePath(path, *from); };
    for (const auto& spec : list) {
        const std::string* typeName = JsonRead::String(spec, "type");
        // Values an override set are the placing file's to fix.
        const std::string* overriddenBy = JsonRead::String(spec, OverriddenByKey);
        const std::string& file = overriddenBy ? *overriddenBy : source.file;
        if (!typeName) {
            Fault(At(file, &object) + ": a component needs a \"type\" (a string)");
            continue;
        }
        const ComponentType* type = registry.Find(*typeName);
        if (!type || !type->create) {
            Fault(At(file, &object) + ": unknown component type \"" + *typeName + "\"");
            continue;
        }
        auto component = type->create();
        component->_type = type;
        if (const json* enabled = JsonRead::Member(spec, "enabled")) {
            if (std::optional<bool> on = JsonRead::AsBool(enabled)) component->_enabled = *on;
            else Fault(At(file, &object) + ": " + *typeName + ".enabled must be true or false");
        }
        if (ctx.file != file) ctx.file = file;
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled" || it.key() == OverriddenByKey) continue;
            const FieldInfo* field = type->FindField(it.key());
            // Set before the field is looked up, so that an unknown field has its place on record
            // too, such as "CardGame.speed".
            ctx.where.assign(*typeName).append(1, '.').append(it.key());
            if (!field) {
                ctx.Fault("unknown field");
                continue;
            }
            field->read(*component, it.value(), ctx);
        }
        object.AttachComponent(component);
        // Kept in build order for RunCreation; nothing is activated while objects are still being
        // built here.
        _built.push_back(std::move(component));
    }
}

// Activates the components in the order they were built, a parent's before its children's. The
// list is swapped out first, so components added to _built during these calls do not disturb the
// loop, and its shared pointers keep each component alive until the loop ends.
void SceneBuilder::RunCreation() {
    std::vector<std::shared_ptr<SceneComponent>> built;
    built.swap(_built);
    for (auto& c : built) _scenes.Activate(*c);
}

}  // namespace Engine
