#include "engine/scene/scene_loader.h"

#include "engine/core/log.h"
#include "engine/assets/assets.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace Engine {
namespace {

constexpr int MaxPrefabDepth = 16;
// Marks, in a prefab's tree, a child that a placement added (its index in _placed).
constexpr const char* PlacedChildKey = "$placed";
// Marks, in a prefab's tree, a component whose fields a placement's override set (the placing file).
constexpr const char* OverriddenByKey = "$overriddenBy";

const char* const ObjectKeys[] = {"name",     "tag",        "active",   "position", "rotation", "scale",
                                  "rect",     "components", "children", "prefab",   "overrides"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : ObjectKeys) {
        if (key == k) return true;
    }
    return false;
}

// Finds the node at a name path ("A/B") inside a prefab's JSON tree.
nlohmann::json* FindNode(nlohmann::json& root, std::string_view path) {
    nlohmann::json* node = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (!node->contains("children") || !(*node)["children"].is_array()) return nullptr;
        nlohmann::json* next = nullptr;
        for (auto& child : (*node)["children"]) {
            if (child.is_object() && child.value("name", std::string()) == part) {
                next = &child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

}  // namespace

SceneBuilder::SceneBuilder(SceneManager& scenes, Assets* assets) : _scenes(scenes), _assets(assets) {}

void SceneBuilder::Fault(const std::string& line) {
    Log::Error(line);
    _faults.push_back(line);
}

bool SceneBuilder::BuildScene(std::string_view text, const std::string& fileName, LoadReport* report) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::size_t before = _faults.size();
    if (j.is_discarded()) {
        Fault(fileName + ": not valid JSON");
    } else if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        Fault(fileName + ": expected {\"objects\": [...]}");
    } else {
        Source source{fileName, {}};
        for (const auto& node : j["objects"]) BuildNode(node, nullptr, source, 0);
        for (auto& fn : _deferred) fn();
        _deferred.clear();
    }
    if (report) report->faults.insert(report->faults.end(), _faults.begin() + static_cast<std::ptrdiff_t>(before), _faults.end());
    return _faults.size() == before;
}

SceneObject* SceneBuilder::BuildPrefab(const std::string& prefabName, SceneObject* parent, LoadReport* report) {
    std::size_t before = _faults.size();
    nlohmann::json node = {{"prefab", prefabName}};
    SceneObject* object = PlacePrefab(node, parent, Source{"(code)", {}}, 0);
    for (auto& fn : _deferred) fn();
    _deferred.clear();
    if (report) report->faults.insert(report->faults.end(), _faults.begin() + static_cast<std::ptrdiff_t>(before), _faults.end());
    return object;
}

void SceneBuilder::CheckPrefabText(std::string_view text, const std::string& fileName, SceneManager& scratch,
                                   Assets* assets, LoadReport& report) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("root") || !j["root"].is_object()) {
        std::string line = fileName + ": expected {\"root\": {object}}";
        Log::Error(line);
        report.faults.push_back(line);
        return;
    }
    SceneBuilder builder(scratch, assets);
    ++scratch._building;
    SceneObject* holder = scratch.CreateObject("PrefabCheck");
    // As a placement does: the root alone first, so that "./" paths start from it.
    Source source{fileName, {}};
    nlohmann::json rootNode = j["root"];
    nlohmann::json children = rootNode.contains("children") ? rootNode["children"] : nlohmann::json::array();
    nlohmann::json components = rootNode.contains("components") ? rootNode["components"] : nlohmann::json::array();
    rootNode.erase("children");
    rootNode.erase("components");
    if (SceneObject* root = builder.BuildNode(rootNode, holder, source, 0)) {
        source.root = root->shared_from_this();
        builder.BuildComponents(components, *root, source);
        if (!children.is_array()) builder.Fault(fileName + ": " + root->Path() + ": \"children\" must be a list");
        else for (const auto& child : children) builder.BuildNode(child, root, source, 0);
    }
    for (auto& fn : builder._deferred) fn();
    --scratch._building;
    report.faults.insert(report.faults.end(), builder._faults.begin(), builder._faults.end());
    scratch.Destroy(holder);
}

SceneObject* SceneBuilder::ResolvePath(std::string_view path, const Source& source) const {
    std::shared_ptr<SceneObject> root = source.root.lock();
    if (path == ".") return root.get();
    if (path.starts_with("./")) {
        if (!root) return _scenes.FindByPath(path.substr(1));
        return root->FindDescendant(path.substr(2));
    }
    return _scenes.FindByPath(path);
}

SceneObject* SceneBuilder::BuildNode(const nlohmann::json& node, SceneObject* parent, const Source& source, int depth) {
    if (node.is_object() && node.size() == 1 && node.contains(PlacedChildKey)) {
        std::size_t index = node[PlacedChildKey].get<std::size_t>();
        if (index < _placed.size()) {
            // Copied: building may place more children and grow the list.
            Placed placed = _placed[index];
            return BuildNode(placed.node, parent, placed.source, placed.depth);
        }
    }
    std::string where = source.file + ": " + (parent ? parent->Path() : std::string()) + "/" +
                        (node.is_object() ? node.value("name", std::string("?")) : std::string("?"));
    if (!node.is_object()) {
        Fault(where + ": an object must be a JSON object");
        return nullptr;
    }
    if (node.contains("prefab")) return PlacePrefab(node, parent, source, depth);
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!IsObjectKey(it.key())) Fault(where + ": unknown object key \"" + it.key() + "\"");
    }
    if (!node.contains("name") || !node["name"].is_string()) Fault(where + ": an object needs a \"name\"");
    SceneObject* object = _scenes.CreateObject(node.value("name", std::string("Object")), parent);
    if (node.contains("tag")) {
        if (node["tag"].is_string()) object->SetTag(node["tag"].get<std::string>());
        else Fault(where + ": \"tag\" must be a string");
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) {
            object->_activeSelf = node["active"].get<bool>();
            object->_activeInHierarchy = object->_activeSelf && (!parent || parent->ActiveInHierarchy());
        } else {
            Fault(where + ": \"active\" must be true or false");
        }
    }
    ApplyTransform(node, *object, where);
    if (node.contains("components")) BuildComponents(node["components"], *object, source);
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            Fault(where + ": \"children\" must be a list");
        } else {
            for (const auto& child : node["children"]) BuildNode(child, object, source, depth);
        }
    }
    return object;
}

SceneObject* SceneBuilder::PlacePrefab(const nlohmann::json& node, SceneObject* parent, const Source& source,
                                       int depth) {
    std::string placed = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                         : node["prefab"].is_string() ? "(" + node["prefab"].get<std::string>() + ")"
                                                      : std::string("(prefab)");
    std::string where = source.file + ": " + (parent ? parent->Path() : std::string()) + "/" + placed;
    if (!node["prefab"].is_string()) {
        Fault(where + ": \"prefab\" must be a prefab name");
        return nullptr;
    }
    std::string name = node["prefab"].get<std::string>();
    if (depth >= MaxPrefabDepth) {
        Fault(where + ": prefab \"" + name + "\" nests too deep (a prefab that places itself?)");
        return nullptr;
    }
    std::string file = "prefabs/" + name + ".json";
    auto text = _assets ? _assets->LoadText("prefabs/" + name) : std::nullopt;
    if (!text) {
        Fault(where + ": no prefab file content/" + file);
        return nullptr;
    }
    nlohmann::json prefab = nlohmann::json::parse(*text, nullptr, false);
    if (prefab.is_discarded() || !prefab.is_object() || !prefab.contains("root") || !prefab["root"].is_object()) {
        Fault(file + ": expected {\"root\": {object}}");
        return nullptr;
    }
    nlohmann::json root = prefab["root"];
    // The placement's own keys replace the prefab root's.
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"}) {
        if (node.contains(key)) root[key] = node[key];
    }
    if (node.contains("rect") && node["rect"].is_object()) {
        if (!root.contains("rect")) root["rect"] = nlohmann::json::object();
        for (auto it = node["rect"].begin(); it != node["rect"].end(); ++it) root["rect"][it.key()] = it.value();
    }
    if (node.contains("overrides")) {
        if (!node["overrides"].is_array()) {
            Fault(where + ": \"overrides\" must be a list");
        } else {
            for (const auto& o : node["overrides"]) {
                if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                    Fault(where + ": an override needs a \"path\" inside the prefab");
                    continue;
                }
                std::string path = o["path"].get<std::string>();
                nlohmann::json* target = FindNode(root, path);
                if (!target) {
                    Fault(where + ": override path \"" + path + "\" is not in prefab " + name);
                    continue;
                }
                for (auto it = o.begin(); it != o.end(); ++it) {
                    const std::string& key = it.key();
                    if (key == "path") continue;
                    if (key == "components") {
                        if (!it->is_object()) {
                            Fault(where + ": override \"" + path + "\": \"components\" maps type names to fields");
                            continue;
                        }
                        for (auto c = it->begin(); c != it->end(); ++c) {
                            bool found = false;
                            if (target->contains("components") && (*target)["components"].is_array()) {
                                for (auto& spec : (*target)["components"]) {
                                    if (spec.is_object() && spec.value("type", std::string()) == c.key()) {
                                        for (auto f = c->begin(); f != c->end(); ++f) spec[f.key()] = f.value();
                                        // Faults in these values are the placing file's to fix.
                                        spec[OverriddenByKey] = source.file;
                                        found = true;
                                        break;
                                    }
                                }
                            }
                            if (!found) {
                                Fault(where + ": override \"" + path + "\": no " + c.key() + " there in prefab " + name);
                            }
                        }
                    } else if (key == "addComponents" || key == "addChildren") {
                        const char* list = key == "addComponents" ? "components" : "children";
                        if (!it->is_array()) {
                            Fault(where + ": override \"" + path + "\": \"" + key + "\" must be a list");
                            continue;
                        }
                        if (!target->contains(list)) (*target)[list] = nlohmann::json::array();
                        for (const auto& item : *it) {
                            if (key == "addComponents") {
                                (*target)[list].push_back(item);
                                continue;
                            }
                            // Added children belong to the placing file: their faults name it,
                            // and their "./" paths start where the placement's own do.
                            (*target)[list].push_back({{PlacedChildKey, _placed.size()}});
                            _placed.push_back({item, source, depth});
                        }
                    } else if (key == "rect" && it->is_object()) {
                        if (!target->contains("rect")) (*target)["rect"] = nlohmann::json::object();
                        for (auto r = it->begin(); r != it->end(); ++r) (*target)["rect"][r.key()] = r.value();
                    } else if (IsObjectKey(key) && key != "children" && key != "prefab") {
                        (*target)[key] = it.value();
                    } else {
                        Fault(where + ": override \"" + path + "\": unknown key \"" + key + "\"");
                    }
                }
            }
        }
    }
    // References inside the prefab start from its root; build with a source
    // whose root is set as soon as the root object exists.
    auto placeholder = std::make_shared<Source>(Source{file, {}});
    std::size_t rootIndex = _scenes._nextCreationIndex;
    SceneObject* object = nullptr;
    if (root.contains("prefab")) {
        object = PlacePrefab(root, parent, *placeholder, depth + 1);
    } else {
        // Build the root alone first so that "./" paths have something to start from.
        nlohmann::json children = root.contains("children") ? root["children"] : nlohmann::json::array();
        nlohmann::json components = root.contains("components") ? root["components"] : nlohmann::json::array();
        root.erase("children");
        root.erase("components");
        object = BuildNode(root, parent, *placeholder, depth + 1);
        if (object) {
            placeholder->root = object->shared_from_this();
            BuildComponents(components, *object, *placeholder);
            if (children.is_array()) {
                for (const auto& child : children) BuildNode(child, object, *placeholder, depth + 1);
            }
        }
    }
    (void)rootIndex;
    return object;
}

void SceneBuilder::ApplyTransform(const nlohmann::json& node, SceneObject& object, const std::string& where) {
    FieldContext ctx;
    ctx.faults = &_faults;
    auto read3 = [&](const char* key, Vector3 fallback) {
        Vector3 v = fallback;
        if (node.contains(key)) {
            ctx.where = where + ": " + key;
            // FieldContext logs and records the fault itself.
            FieldCodec<Vector3>::Read(node[key], v, ctx);
        }
        return v;
    };
    object._localPosition = read3("position", {});
    object._localEuler = read3("rotation", {});
    object._localScale = read3("scale", {1, 1, 1});
    if (!node.contains("rect")) return;
    const auto& r = node["rect"];
    if (!r.is_object()) {
        Fault(where + ": \"rect\" must be an object");
        return;
    }
    object._hasRect = true;
    RectLayout& rect = object._rect;
    auto read2 = [&](const char* key, Vector2& out) {
        if (!r.contains(key)) return false;
        ctx.where = where + ": rect." + key;
        return FieldCodec<Vector2>::Read(r[key], out, ctx);
    };
    for (auto it = r.begin(); it != r.end(); ++it) {
        static const char* keys[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "size", "offsetMin", "offsetMax"};
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) Fault(where + ": unknown rect key \"" + it.key() + "\"");
    }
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

void SceneBuilder::BuildComponents(const nlohmann::json& list, SceneObject& object, const Source& source) {
    const std::string objectWhere = source.file + ": " + object.Path();
    if (!list.is_array()) {
        Fault(objectWhere + ": \"components\" must be a list");
        return;
    }
    const ComponentRegistry& registry = ComponentRegistry::Global();
    for (const auto& spec : list) {
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
            Fault(objectWhere + ": a component needs a \"type\"");
            continue;
        }
        std::string typeName = spec["type"].get<std::string>();
        std::string where = spec.contains(OverriddenByKey) && spec[OverriddenByKey].is_string()
                                ? spec[OverriddenByKey].get<std::string>() + ": " + object.Path()
                                : objectWhere;
        const ComponentType* type = registry.Find(typeName);
        if (!type || !type->create) {
            Fault(where + ": unknown component type \"" + typeName + "\"");
            continue;
        }
        auto component = type->create();
        component->_type = type;
        if (spec.contains("enabled")) {
            if (spec["enabled"].is_boolean()) component->_enabled = spec["enabled"].get<bool>();
            else Fault(where + ": " + typeName + ".enabled must be true or false");
        }
        FieldContext ctx;
        ctx.faults = &_faults;
        ctx.assets = _assets;
        ctx.deferred = &_deferred;
        ctx.resolvePath = [this, source](std::string_view path) { return ResolvePath(path, source); };
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled" || it.key() == OverriddenByKey) continue;
            const FieldInfo* field = type->FindField(it.key());
            ctx.where = where + ": " + typeName + "." + it.key();
            if (!field) {
                ctx.Fault("unknown field");
                continue;
            }
            field->read(*component, it.value(), ctx);
        }
        object.AttachComponent(component);
        _built.push_back(std::move(component));
    }
}

void SceneBuilder::RunCreation() {
    std::vector<std::shared_ptr<SceneComponent>> built;
    built.swap(_built);
    for (auto& c : built) _scenes.Activate(*c);
}

}  // namespace Engine
