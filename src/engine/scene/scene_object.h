// SceneObject: a node of the loaded scene. It owns its children and its
// components; everything else holds it through ObjectRef.
//
// Transforms are 2D: positions are in reference-canvas units (x right, y up),
// rotations compose about the view axis (z); the x and y Euler angles fold the
// object like a card turning over (its width or height shrinks by the cosine).
// Objects with a rectangle (UI) are placed by their RectLayout inside the
// parent's rectangle; the others by their local position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component_kind.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/rect.h"

namespace Engine {

class SceneComponent;
class SceneManager;
struct ComponentType;

// Where a walk from the roots down stands at an object: its local-to-world
// matrix and its rectangle, which its children are laid out in. A walk that
// places every object (the drawing) goes down with these, one step an object,
// instead of asking each object for LocalToWorld, which goes up its parents.
struct ObjectPlacement {
    Affine2D world;
    Vector2 size{};    // its rectangle's size; nothing without a rectangle
    Vector2 origin{};  // its rectangle's lower-left corner in its local space
    bool top = false;  // what root objects are laid out in (the canvas)
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // ---- identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // Slash-separated path from the scene root, "/Canvas/Menu/HintButton".
    std::string Path() const;
    std::uint64_t CreationIndex() const { return _creationIndex; }
    bool IsDestroyed() const { return _destroyed; }

    // ---- activation
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating runs the creation, enable and (next frame) start calls of
    // components that never had them; deactivating disables the components and
    // stops their timed routines for good.
    void SetActive(bool active);

    // ---- hierarchy
    SceneObject* Parent() const { return _parent; }
    // Moves the object under a new parent (nullptr: scene root), appended last.
    // With keepWorld the world position, rotation and scale stay where they are.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* GetChild(std::size_t index) const;
    SceneObject* FindChild(std::string_view name) const;  // direct child by name
    SceneObject* FindDescendant(std::string_view relativePath) const;  // "A/B/C"
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // ---- transform
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const;  // world
    void SetPosition(Vector3 p);
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 e) {
        _localEuler = e;
        Changed();
    }
    Vector3 EulerAngles() const;  // world, summed along the parents
    void SetEulerAngles(Vector3 e);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }
    Vector3 LossyScale() const;
    // Local-to-world matrix; for a rect object, local space has its origin at the pivot.
    Affine2D LocalToWorld() const;
    // The step down: this object placed in its parent's placement (RootPlacement for a root).
    ObjectPlacement PlacedIn(const ObjectPlacement& parent) const;
    static ObjectPlacement RootPlacement();

    // ---- rectangle (UI objects)
    bool HasRect() const { return _hasRect; }
    void EnableRect(bool on) {
        _hasRect = on;
        Changed();
    }
    // Counts as a change of what is drawn (SceneManager::Changes): read through a const object.
    RectLayout& Rect() {
        Changed();
        return _rect;
    }
    const RectLayout& Rect() const { return _rect; }
    Vector2 RectSize() const;  // actual size in local units
    // Corners in world coordinates: lower-left and upper-right of the rectangle
    // (for a rotated object, the bounding box of its corners).
    void WorldRect(Vector2& min, Vector2& max) const;
    bool ContainsWorldPoint(Vector2 p) const;

    // ---- components
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T, typename... A>
    T* AddComponent(A&&... args);
    SceneComponent* GetComponentByType(const ComponentType* type) const;  // first that is-a type
    const std::vector<std::shared_ptr<SceneComponent>>& Components() const { return _components; }
    // Whether a component of the kind was ever attached (it may be disabled
    // since): walks skip the components of objects that have none.
    bool MayHave(ComponentKind kind) const { return MayHaveAny(KindBit(kind)); }
    bool MayHaveAny(unsigned kindBits) const { return (_kinds & kindBits) != 0; }
    static constexpr unsigned KindBit(ComponentKind kind) { return 1u << static_cast<unsigned>(kind); }

    SceneManager* Scene() const { return _scene; }

private:
    friend class SceneManager;
    friend class SceneBuilder;
    void AttachComponent(std::shared_ptr<SceneComponent> component);
    // Tells the scene that what it draws may differ (SceneManager::Changes).
    void Changed();
    void UpdateActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed);
    // The local matrix, given the rectangle of the parent: its size and its lower-left corner.
    Affine2D LocalMatrixIn(Vector2 parentSize, Vector2 parentOrigin) const;
    Vector2 ParentRectSize() const;
    Vector2 ParentRectOrigin() const;  // parent's lower-left corner in parent local space

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _hasRect = false;
    std::uint8_t _kinds = 0;  // KindBit of every component kind attached
    std::uint64_t _creationIndex = 0;
    SceneObject* _parent = nullptr;
    SceneManager* _scene = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<SceneComponent>> _components;
    Vector3 _localPosition{};
    Vector3 _localEuler{};
    Vector3 _localScale{1, 1, 1};
    RectLayout _rect;
};

}  // namespace Engine

#include "engine/scene/scene_component.h"

namespace Engine {

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T, typename... A>
T* SceneObject::AddComponent(A&&... args) {
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = component.get();
    component->_frameCalls = Detail::HasFrameCalls<T>;
    AttachComponent(std::move(component));
    return raw;
}

}  // namespace Engine

namespace Engine {
template <typename T>
T* SceneComponent::GetComponent() const {
    return _object ? _object->GetComponent<T>() : nullptr;
}
}  // namespace Engine
