// SceneManager: the loaded scene's objects, the scene list, scene loads and the
// lifecycle calls. Owned by the Runtime; main thread only.
//
// Changes to the object list are safe at any time: lifecycle walks work on a
// snapshot, destruction waits for the end of the frame, and a scene load asked
// for during a frame happens at the end of that frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

class Runtime;
class Assets;
struct LoadReport;

struct SceneInfo {
    std::string name;
    std::string file;  // relative to the content root
    // The entry's other members with string values, for the game (a level's "questionType").
    std::map<std::string, std::string> properties = {};

    std::string Property(const std::string& key) const {
        auto it = properties.find(key);
        return it == properties.end() ? std::string() : it->second;
    }
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Runtime& GetRuntime() const { return _runtime; }

    // ---- scene list and loads
    // Reads "scenes/scene_list.json" under the content root: {"scenes": [{"name", "file", ...}]}.
    // A name or file listed twice is logged as a fault; the list is kept as written.
    bool LoadSceneList(const Assets& assets, std::vector<std::string>* faults = nullptr);
    void SetSceneList(std::vector<SceneInfo> scenes) { _sceneList = std::move(scenes); }
    const std::vector<SceneInfo>& SceneList() const { return _sceneList; }
    int SceneCount() const { return static_cast<int>(_sceneList.size()); }
    int ActiveSceneBuildIndex() const { return _activeIndex; }
    // Scenes loaded so far: a change tells that another scene came in.
    std::uint64_t LoadCount() const { return _loads; }
    const std::string& ActiveSceneName() const { return _activeName; }
    // Replaces the scene at the end of the current frame (at once when no frame runs).
    void LoadScene(int buildIndex);
    bool LoadPending() const { return _pendingLoad.has_value(); }
    // The scene file of an entry of the list; nothing (logged) when it cannot be read.
    std::optional<std::string> SceneText(int buildIndex) const;
    // Builds a scene file's objects with no lifecycle call but OnPreview and
    // no fault logged, as the scene at buildIndex: a scratch manager of the
    // runtime shows what the scene will draw before it is loaded.
    bool BuildInert(std::string_view text, const std::string& fileName, int buildIndex, LoadReport* report = nullptr);
    // Loads now, from a scene file's JSON text; used by LoadScene and by tests.
    bool LoadSceneFromText(std::string_view text, const std::string& fileName, const std::string& sceneName,
                           int buildIndex, LoadReport* report = nullptr);

    // ---- objects
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of a template under a parent; references inside the copied
    // subtree point into the copy.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
    // Destroyed at the end of the frame; gone from look-ups at once.
    void Destroy(SceneObject* object);
    // Keeps a root object (and its subtree) through scene loads.
    void MarkPersistent(SceneObject* object);
    bool IsPersistent(const SceneObject* object) const;
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return _roots; }

    // ---- look-ups (destroyed objects are never found)
    // "/Canvas/LevelElementsPanel": by names from the root; inactive objects too.
    SceneObject* FindByPath(std::string_view path) const;
    SceneObject* FindByName(std::string_view name, bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;  // active, creation order
    template <typename T>
    T* FindObjectOfType() const;  // first on an active object, creation order
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;
    void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = true) const;

    // ---- frame phases (Runtime::Step calls these)
    void RunPendingStarts();
    void RunFrameCalls();
    void FlushDestroyed();
    void RunPendingLoad();
    bool InFrame() const { return _inFrame; }
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    std::size_t ComponentCount() const { return _components.size(); }

    // ---- used by SceneObject and SceneComponent
    void OnComponentAttached(SceneComponent& component);
    void OnActivated(const std::vector<SceneObject*>& objects);
    void OnDeactivated(const std::vector<SceneObject*>& objects);
    void OnComponentEnabledChanged(SceneComponent& component);
    bool Building() const { return _building > 0; }

    // ---- what is drawn
    // Moves whenever objects come, go, activate, move, change parent or order,
    // or get or enable components, and with every access to a rectangle
    // through a non-const object. The fields of the components themselves
    // (a colour, a text) do not move it: whoever draws compares those.
    std::uint64_t Changes() const { return _changes; }
    void NoteChange() { ++_changes; }

private:
    void Activate(SceneComponent& c);
    void DestroyNow(SceneObject& object);
    void DetachFromParent(SceneObject& object);
    void CompactComponents();
    void AddToLists(SceneComponent& component);

    Runtime& _runtime;
    std::vector<SceneInfo> _sceneList;
    int _activeIndex = -1;
    std::uint64_t _loads = 0;
    std::uint64_t _changes = 0;
    std::string _activeName;
    std::optional<int> _pendingLoad;
    std::vector<std::shared_ptr<SceneObject>> _roots;
    std::vector<SceneObject*> _persistent;
    std::vector<SceneComponent*> _components;  // every live component, creation order
    // The components whose class has frame calls, creation order: a subsequence of _components.
    std::vector<SceneComponent*> _frameCalls;
    std::vector<SceneComponent*> _startQueue;
    std::vector<std::shared_ptr<SceneObject>> _destroyQueue;
    std::uint64_t _nextCreationIndex = 1;
    int _building = 0;
    bool _inFrame = false;
    bool _componentsDirty = false;
    bool _callingFrames = false;  // RunFrameCalls walks _frameCalls: it is compacted after
    friend class SceneBuilder;
    friend class SceneObject;
};

template <typename T>
T* SceneManager::FindObjectOfType() const {
    for (SceneComponent* c : _components) {
        if (!c || c->IsDestroyed() || !c->Object()->ActiveInHierarchy()) continue;
        if (T* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType() const {
    std::vector<T*> out;
    for (SceneComponent* c : _components) {
        if (!c || c->IsDestroyed() || !c->Object()->ActiveInHierarchy()) continue;
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

}  // namespace Engine
