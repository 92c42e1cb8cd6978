/*
 * Holds the object tree of the loaded scene and turns changes to it into lifecycle calls. Roots
 * and children own their objects, while the component, frame-call and start lists hold raw
 * pointers in creation order, so those lists must be compacted before destroyed objects are
 * released. Building raises a counter that holds back lifecycle calls; once it drops, activation
 * creates and enables components and queues their starts, which the frame phases then run.
 * Destruction makes its calls and flags objects at once, but during a frame the memory waits in a
 * queue until the flush.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/assets/json_read.h"
#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_loader.h"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime) {}

// Walks a copy of _roots because DestroyNow takes each root out of the real list.
SceneManager::~SceneManager() {
    // Tear-down: every object is destroyed, persistent ones too.
    std::vector<std::shared_ptr<SceneObject>> roots = _roots;
    for (auto& root : roots) DestroyNow(*root);
    _roots.clear();
    _destroyQueue.clear();
}

// ---- scene list and loads

bool SceneManager::LoadSceneList(const Assets& assets, std::vector<std::string>* faults) {
    auto fault = [faults](const std::string& line) {
        Log::Error(line);
        if (faults) faults->push_back(line);
    };
    auto text = assets.LoadText("scenes/scene_list");
    if (!text) {
        fault("scenes/scene_list.json: missing");
        return false;
    }
    nlohmann::json j;
    std::string error;
    // An error that is still empty here is read as JSON that parsed but has no "scenes" array, and
    // the fault below words itself accordingly.
    const nlohmann::json* scenes = JsonRead::Parse(*text, j, &error) ? JsonRead::Array(j, "scenes") : nullptr;
    if (!scenes) {
        fault("scenes/scene_list.json: " + (error.empty() ? "expected {\"scenes\": [{\"name\", \"file\"}]}" : error));
        return false;
    }
    // Filled aside and moved in at the end, so a return of false leaves the previous scene list in
    // place.
    std::vector<SceneInfo> list;
    for (const auto& s : *scenes) {
        const std::string* name = JsonRead::String(s, "name");
        const std::string* file = JsonRead::String(s, "file");
        if (!name || !file) {
            // Entries before this one were all appended, so list.size() is its zero-based
            // position: a bad third entry is reported as "scene 2".
            fault("scenes/scene_list.json: scene " + std::to_string(list.size()) + " needs \"name\" and \"file\" (strings)");
            return false;
        }
        SceneInfo info{*name, *file};
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (it.key() == "name" || it.key() == "file") continue;
            if (const std::string* value = JsonRead::AsString(*it)) {
                info.properties[it.key()] = *value;
            } else {
                // Only this property is dropped; the entry itself stays in the list.
                fault("scenes/scene_list.json: " + info.name + ": \"" + it.key() + "\" must be a string");
            }
        }
        // Compares with each earlier entry, so one file listed three times gives three faults: one
        // at the second entry and two at the third.
        for (const SceneInfo& earlier : list) {
            if (earlier.name == info.name) fault("scenes/scene_list.json: \"" + info.name + "\" is listed twice");
            if (earlier.file == info.file) {
                fault("scenes/scene_list.json: " + info.file + " is listed twice (" + earlier.name + " and " + info.name + ")");
            }
        }
        list.push_back(std::move(info));
    }
    // A fault, but not a failure: the list is still installed and the result is true, so a caller
    // that cares has to look at the faults.
    if (list.empty() || list[0].name != "Intro") {
        fault("scenes/scene_list.json: the first scene must be \"Intro\"");
    }
    _sceneList = std::move(list);
    return true;
}

// There is one slot for a request, so the last of several calls in a frame wins. Outside a frame
// the load runs before this returns, and pointers to objects of the old scene that are not
// persistent must not be used afterwards.
void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex) + " (the list has " +
                   std::to_string(SceneCount()) + ")");
        return;
    }
    _pendingLoad = buildIndex;
    if (!_inFrame) RunPendingLoad();
}

void SceneManager::RunPendingLoad() {
    if (!_pendingLoad) return;
    int index = *_pendingLoad;
    // Cleared before the load, so that a LoadScene made by a lifecycle call during it is kept as a
    // new request. The text is read before anything is destroyed: if it cannot be read, the
    // current scene stays.
    _pendingLoad.reset();
    const SceneInfo& info = _sceneList[static_cast<std::size_t>(index)];
    if (auto text = SceneText(index)) LoadSceneFromText(*text, info.file, info.name, index);
}

std::optional<std::string> SceneManager::SceneText(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return std::nullopt;
    const SceneInfo& info = _sceneList[static_cast<std::size_t>(buildIndex)];
    Assets* assets = _runtime.GetAssets();
    std::string address = info.file;
    // Asset addresses carry no extension: "scenes/a.json" is asked for as "scenes/a". A name that
    // is nothing but ".json" is left alone.
    if (address.size() > 5 && address.ends_with(".json")) address.resize(address.size() - 5);
    auto text = assets ? assets->LoadText(address) : std::nullopt;
    if (!text) Log::Error("LoadScene: cannot read the scene file " + info.file + " of scene \"" + info.name + "\"");
    return text;
}

bool SceneManager::BuildInert(std::string_view text, const std::string& fileName, int buildIndex, LoadReport* report) {
    _activeIndex = buildIndex;
    SceneBuilder builder(*this, _runtime.GetAssets(), true);
    // Stays raised through OnPreview too, so that objects activated or components attached by a
    // preview get no creation or enable call. RunCreation is left out on purpose: these objects
    // are never started.
    ++_building;
    bool ok = builder.BuildScene(text, fileName, report);
    ForEachObject([](SceneObject& object) {
        for (const auto& c : object.Components()) c->OnPreview();
    });
    --_building;
    return ok;
}

bool SceneManager::LoadSceneFromText(std::string_view text, const std::string& fileName,
                                     const std::string& sceneName, int buildIndex, LoadReport* report) {
    FrameTrace::SceneLoad(fileName);
    ++_loads;
    NoteChange();
    // The old scene goes first, except what survives loads.
    std::vector<std::shared_ptr<SceneObject>> roots = _roots;
    // A copy again, since DestroyNow edits _roots. It also lets the in-frame branch below find the
    // destroyed roots, which DestroyNow does not queue during a frame.
    for (auto& root : roots) {
        if (!IsPersistent(root.get())) DestroyNow(*root);
    }
    std::erase_if(_roots, [](const auto& r) { return r->IsDestroyed(); });
    if (_inFrame) {
        // A walk of this frame may still hold them: they go at its end, as Destroy's do.
        for (auto& root : roots) {
            if (root->IsDestroyed()) _destroyQueue.push_back(root);
        }
    } else {
        CompactComponents();  // before the queue lets go of the memory it points into
        _destroyQueue.clear();
    }
    // Set after the old scene's OnDestroy calls and before the new scene's OnCreate calls, so each
    // side sees its own scene as the active one.
    _activeIndex = buildIndex;
    _activeName = sceneName;

    SceneBuilder builder(*this, _runtime.GetAssets());
    // Lowered again before RunCreation: whatever those creation calls add must get its own
    // lifecycle calls, and a raised counter would suppress them.
    ++_building;
    bool ok = builder.BuildScene(text, fileName, report);
    --_building;
    // Every component of the scene is created before any starts.
    builder.RunCreation();
    return ok;
}

// ---- objects

SceneObject* SceneManager::CreateObject(std::string name, SceneObject* parent) {
    // The parent's child list, or _roots, becomes the owner; the returned pointer owns nothing.
    // Creation indexes only grow, and the look-ups use them to order their results.
    auto object = std::make_shared<SceneObject>(std::move(name));
    SceneObject* raw = object.get();
    raw->_scene = this;
    raw->_creationIndex = _nextCreationIndex++;
    NoteChange();
    raw->_parent = parent;
    if (parent) {
        parent->_children.push_back(object);
        raw->_activeInHierarchy = parent->_activeInHierarchy;
    } else {
        _roots.push_back(object);
    }
    return raw;
}

// Works in three passes: copy the tree, redirect references, then activate. References wait for
// the full copy because a field may point at an object that is copied later.
SceneObject* SceneManager::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<const SceneObject*, SceneObject*> map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> order;
    // Copy the tree without lifecycle calls, then point references at the copies.
    ++_building;
    auto copy = [&](const SceneObject& from, SceneObject* into) {
        SceneObject* to = CreateObject(from._name, into);
        to->_tag = from._tag;
        to->_activeSelf = from._activeSelf;
        // Worked out from the new parent, not taken from the template: a template that is inactive
        // only because of its old parent comes up active under an active one.
        to->_activeInHierarchy = from._activeSelf && (into ? into->_activeInHierarchy : true);
        to->_hasRect = from._hasRect;
        to->_rect = from._rect;
        to->_localPosition = from._localPosition;
        to->_localEuler = from._localEuler;
        to->_localScale = from._localScale;
        map[&from] = to;
        order.emplace_back(&from, to);
        for (const auto& c : from._components) {
            if (c->IsDestroyed()) continue;
            if (!c->Type() || !c->Type()->clone) {
                Log::Error("Instantiate: " + from.Path() + " has a component that cannot be copied (" + c->TypeName() +
                           ")");
                continue;
            }
            auto clone = c->Type()->clone(*c);
            clone->_type = c->Type();
            clone->_object = to;
            // Must be set before AddToLists, which reads it to decide whether the clone joins
            // _frameCalls.
            clone->_frameCalls = c->_frameCalls;
            to->_kinds |= SceneObject::KindBit(clone->Kind());
            to->_components.push_back(clone);
            AddToLists(*clone);
        }
        return to;
    };
    // Depth first in order, with a stack of its own so that depth costs no call stack.
    SceneObject* root = nullptr;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pending{{&original, parent}};
    while (!pending.empty()) {
        auto [from, into] = pending.back();
        pending.pop_back();
        SceneObject* to = copy(*from, into);
        if (!root) root = to;
        // Pushed in reverse so that the first child is popped first: with children A and B, A and
        // its whole subtree are copied before B.
        for (auto it = from->_children.rbegin(); it != from->_children.rend(); ++it) pending.emplace_back(it->get(), to);
    }
    --_building;
    // An object outside the copied subtree, or null, is not in the map and is returned unchanged,
    // so such references are shared with the template.
    Remapper remap = [&map](SceneObject* o) -> SceneObject* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    for (auto& [from, to] : order) {
        for (auto& c : to->_components) {
            // Climbs the base types as well, so that references in inherited fields are
            // redirected.
            for (const ComponentType* t = c->Type(); t; t = t->base) {
                for (const auto& f : t->fields) f.remap(*c, remap);
            }
        }
    }
    std::vector<SceneObject*> active;
    for (auto& [from, to] : order) {
        if (to->_activeInHierarchy) active.push_back(to);
    }
    // Does nothing while an outer build is still running; activation is then left to that build.
    OnActivated(active);
    return root;
}

void SceneManager::Destroy(SceneObject* object) {
    if (!object || object->_destroyed) return;
    // Here DestroyNow queues the object itself, so its memory stays until the queue is next
    // cleared. In a frame DestroyNow does not, and the code below has to.
    if (!_inFrame) {
        DestroyNow(*object);
        CompactComponents();
        return;
    }
    // Gone from look-ups at once; released at the end of the frame.
    std::shared_ptr<SceneObject> keep = object->shared_from_this();
    DestroyNow(*object);
    _destroyQueue.push_back(std::move(keep));
}

// Runs in two passes over the subtree. For a root R with children A and B, OnDisable goes R, A, B
// while nothing is flagged yet; then OnDestroy goes B, A, R. Only the top object is detached: its
// descendants stay owned through it and are released with it.
void SceneManager::DestroyNow(SceneObject& object) {
    if (object._destroyed) return;
    NoteChange();
    // Children first, in reverse, then the object itself.
    // Collected without recursion (pre-order, as a walk would), so that depth costs no stack.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->_components) {
            if (c->_destroyed) continue;
            if (c->_enableCalled) {
                // Cleared before the call, so that a nested deactivation or destruction cannot
                // call OnDisable twice.
                c->_enableCalled = false;
                c->OnDisable();
            }
            _runtime.Routines().StopAll(c.get());
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& c : (*it)->_components) {
            if (c->_destroyed) continue;
            c->_destroyed = true;
            // A component that was never activated had no OnCreate, and so gets no OnDestroy.
            if (c->_created) c->OnDestroy();
            // Stopped a second time, because OnDisable or OnDestroy may have started routines
            // after the first stop.
            _runtime.Routines().StopAll(c.get());
        }
        (*it)->_destroyed = true;
    }
    // A persistent object may have been moved under this one since it was marked.
    for (SceneObject* o : subtree) std::erase(_persistent, o);
    // Detaching drops the list's owning pointer, which may be the last one; this keeps the object
    // valid to the end of the function.
    std::shared_ptr<SceneObject> keep = object.shared_from_this();
    DetachFromParent(object);
    _componentsDirty = true;
    if (!_inFrame) _destroyQueue.push_back(keep);
}

void SceneManager::DetachFromParent(SceneObject& object) {
    auto& list = object._parent ? object._parent->_children : _roots;
    std::erase_if(list, [&object](const auto& p) { return p.get() == &object; });
}

void SceneManager::MarkPersistent(SceneObject* object) {
    if (!object) return;
    // Loads test only roots for persistence, so a nested object has to become a root to survive.
    if (object->_parent) object->SetParent(nullptr, true);
    if (!IsPersistent(object)) _persistent.push_back(object);
}

// True only for the marked object itself, not for its descendants.
bool SceneManager::IsPersistent(const SceneObject* object) const {
    return std::find(_persistent.begin(), _persistent.end(), object) != _persistent.end();
}

// ---- look-ups

SceneObject* SceneManager::FindByPath(std::string_view path) const {
    // "/Canvas/Menu/Button" splits into the root name "Canvas" and the rest "Menu/Button". When
    // several roots share the name, the next is tried if the rest is not found under one.
    if (path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->_destroyed || root->_name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->FindDescendant(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The walk goes in hierarchy order, so the match with the lowest creation index is kept rather
// than the first one met.
SceneObject* SceneManager::FindByName(std::string_view name, bool includeInactive) const {
    SceneObject* best = nullptr;
    ForEachObject(
        [&](SceneObject& o) {
            if (o._name != name) return;
            if (!best || o._creationIndex < best->_creationIndex) best = &o;
        },
        includeInactive);
    return best;
}

std::vector<SceneObject*> SceneManager::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o._tag == tag) out.push_back(&o);
    }, false);
    std::sort(out.begin(), out.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->_creationIndex < b->_creationIndex; });
    return out;
}

// Without includeInactive, an inactive object cuts off its whole subtree. Loops go by index and
// read the size afresh, because fn may add objects and make the vectors reallocate.
void SceneManager::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (o._destroyed || (!includeInactive && !o._activeInHierarchy)) return;
        fn(o);
        for (std::size_t i = 0; i < o._children.size(); ++i) walk(*o._children[i]);
    };
    for (std::size_t i = 0; i < _roots.size(); ++i) walk(*_roots[i]);
}

// ---- lifecycle

void SceneManager::AddToLists(SceneComponent& component) {
    _components.push_back(&component);
    if (component._frameCalls) _frameCalls.push_back(&component);
}

void SceneManager::OnComponentAttached(SceneComponent& component) {
    AddToLists(component);
    if (_building > 0) return;  // the builder runs the creation pass itself
    if (component._object->ActiveInHierarchy()) Activate(component);
}

// Safe to repeat: each flag is set before its call, so a nested activation does not make the call
// again. A disabled component on an active object still gets OnCreate, and its OnEnable comes once
// it is enabled.
void SceneManager::Activate(SceneComponent& c) {
    if (c._destroyed || !c._object->ActiveInHierarchy()) return;
    if (!c._created) {
        c._created = true;
        c.OnCreate();
    }
    // Checked again because OnCreate may have destroyed the component or deactivated its object.
    if (c._destroyed || !c._object->ActiveInHierarchy()) return;
    if (c._enabled && !c._enableCalled) {
        c._enableCalled = true;
        c.OnEnable();
        // OnEnable may have destroyed it (a scene load outside a frame frees it at once).
        if (c._destroyed) return;
        // A component starts once in its life, and switching it off and on before that start does
        // not queue it twice.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    }
}

void SceneManager::OnActivated(const std::vector<SceneObject*>& objects) {
    if (_building > 0) return;
    // Snapshot: a call below may change the hierarchy; each object is checked again.
    std::vector<std::shared_ptr<SceneComponent>> components;
    for (SceneObject* o : objects) {
        for (auto& c : o->_components) components.push_back(c);
    }
    for (auto& c : components) Activate(*c);
}

void SceneManager::OnDeactivated(const std::vector<SceneObject*>& objects) {
    if (_building > 0) return;
    std::vector<std::shared_ptr<SceneComponent>> components;
    for (SceneObject* o : objects) {
        for (auto& c : o->_components) components.push_back(c);
    }
    for (auto& c : components) {
        // An earlier OnDisable in this loop may have activated the object again; its components
        // are then left running.
        if (c->_destroyed || c->_object->ActiveInHierarchy()) continue;
        _runtime.Routines().StopAll(c.get());
        if (c->_enableCalled) {
            c->_enableCalled = false;
            c->OnDisable();
        }
    }
}

void SceneManager::OnComponentEnabledChanged(SceneComponent& c) {
    if (_building > 0 || c._destroyed || !c._object->ActiveInHierarchy()) return;
    if (c._enabled) {
        Activate(c);
    } else if (c._enableCalled) {
        // Unlike deactivating the object, disabling a component does not stop its routines here.
        c._enableCalled = false;
        c.OnDisable();
    }
}

void SceneManager::RunPendingStarts() {
    // Starts queued by a start wait for the next frame.
    std::vector<SceneComponent*> queue;
    queue.swap(_startQueue);
    // Owning pointers, because a start may destroy components that come later in this queue.
    std::vector<std::shared_ptr<SceneComponent>> keep;
    for (SceneComponent* c : queue) {
        if (!c->_destroyed) keep.push_back(c->shared_from_this());
    }
    for (auto& c : keep) {
        // Cleared even when the start is skipped: a component that is inactive now can then be
        // queued again by its next OnEnable.
        c->_startQueued = false;
        if (c->_destroyed || c->_started || !c->IsActiveAndEnabled()) continue;
        c->_started = true;
        c->OnStart();
    }
}

void SceneManager::RunFrameCalls() {
    // Only the classes with frame calls, in creation order. Components added
    // by a call wait for their start; destroyed ones stay in the list, flagged,
    // until the end of the frame compacts it.
    _callingFrames = true;
    // Fixed before the loop: with 10 entries, one added by the third call lands at index 10 and is
    // not visited in this frame.
    std::size_t count = _frameCalls.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneComponent* c = _frameCalls[i];
        if (!c->_started || !c->_enableCalled || c->_destroyed || _runtime.IsHeld(*c)) continue;
        c->OnFrame();
    }
    _callingFrames = false;
}

void SceneManager::FlushDestroyed() {
    // Comes first because compacting reads the destroyed flag through raw pointers, which clearing
    // the queue may leave dangling.
    CompactComponents();
    _destroyQueue.clear();
}

void SceneManager::CompactComponents() {
    // When refused during frame calls, the dirty flag stays set, so a later call does the work.
    // Removing entries in the middle of that loop would shift its indexes.
    if (!_componentsDirty || _callingFrames) return;
    auto destroyed = [](SceneComponent* c) { return c->_destroyed; };
    std::erase_if(_components, destroyed);
    std::erase_if(_frameCalls, destroyed);
    std::erase_if(_startQueue, destroyed);
    _componentsDirty = false;
}

}  // namespace Engine
