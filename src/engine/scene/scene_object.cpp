/*
 * Implements a scene node: its place in the tree, its activation, its 2D transform and its
 * components. World values are not stored: each query walks the raw _parent pointers and works
 * them out again, so moving a node needs no update of its descendants. The active state is cached
 * in _activeInHierarchy, so SetActive and SetParent both go through UpdateActiveInHierarchy and
 * pass the objects it gathers to the scene. Ownership runs downward, through _children or, for a
 * root, the scene's _roots.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

// False for null as well as for a destroyed object. The flag is read from the object itself, so
// the pointer must still refer to existing memory.
bool IsAlive(const SceneObject* object) { return object && !object->IsDestroyed(); }
bool IsAlive(const SceneComponent* component) { return component && !component->IsDestroyed(); }

namespace {
// The reference canvas a root rectangle is laid out in.
constexpr Vector2 CanvasSize{1080, 1920};

// An object and ancestors of it, gathered in a loop: walks up the parents go
// through one of these instead of recursion, so that depth costs no call
// stack. Usual depths need no allocation.
class AncestorChain {
public:
    void Push(const SceneObject* object) {
        // The first 64 pointers stay in the fixed array. The 65th copies those into _long and is
        // appended there, and from then on only _long is read.
        if (_count < Inline) {
            _inline[_count++] = object;
            return;
        }
        if (_long.empty()) _long.assign(_inline, _inline + Inline);
        _long.push_back(object);
        ++_count;
    }
    std::size_t Size() const { return _count; }
    // Index 0 is the first object pushed. The walks here push from the object upward, so they read
    // from Size() - 1 down to 0 to go root first. i must be below Size(), as the array is not
    // initialised.
    const SceneObject* operator[](std::size_t i) const { return _long.empty() ? _inline[i] : _long[i]; }

private:
    static constexpr std::size_t Inline = 64;
    const SceneObject* _inline[Inline];
    std::vector<const SceneObject*> _long;
    std::size_t _count = 0;
};
}  // namespace

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // The subtree is let go of one object at a time, not by each destructor
    // releasing its children in turn, so that a deep chain cannot run the
    // stack out. An object still held elsewhere keeps its children.
    std::vector<std::shared_ptr<SceneObject>> pending = std::move(_children);
    while (!pending.empty()) {
        std::shared_ptr<SceneObject> object = std::move(pending.back());
        pending.pop_back();
        // A count above 1 means the object is also held elsewhere, so only this reference is
        // dropped. Otherwise its children move to the list before it dies at the end of the pass,
        // and its own destructor finds none to release.
        if (object.use_count() != 1) continue;
        for (auto& child : object->_children) pending.push_back(std::move(child));
        object->_children.clear();
    }
}

std::string SceneObject::Path() const {
    // Sized first and filled from the end: one allocation, linear in the depth.
    std::size_t length = 0;
    // Each name takes its length plus one slash. For B under the root A that is 4: from "////", B
    // is written at 3 and A at 1, which leaves "/A/B".
    for (const SceneObject* o = this; o; o = o->_parent) length += o->_name.size() + 1;
    std::string path(length, '/');
    std::size_t end = length;
    for (const SceneObject* o = this; o; o = o->_parent) {
        end -= o->_name.size();
        o->_name.copy(path.data() + end, o->_name.size());
        --end;
    }
    return path;
}

// ---- activation

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    _activeSelf = active;
    Changed();
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    std::vector<SceneObject*> changed;
    UpdateActiveInHierarchy(parentActive, changed);
    // Under an inactive parent nothing flips: _activeSelf is kept and counts once the parent
    // becomes active. The scene is told after the whole subtree has its new flags, not halfway
    // through.
    if (changed.empty() || !_scene) return;
    if (active) _scene->OnActivated(changed);
    else _scene->OnDeactivated(changed);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = parentActive && _activeSelf;
    // An unchanged result ends the descent, because the children's states depend only on this one
    // and their own _activeSelf. Parents are listed before their children.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    changed.push_back(this);
    for (auto& child : _children) child->UpdateActiveInHierarchy(now, changed);
}

// ---- hierarchy

SceneObject* SceneObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (!child->_destroyed && child->_name == name) return child.get();
    }
    return nullptr;
}

// Consumes one part per pass. Empty parts and "." are skipped, so "A//B" equals "A/B", and an
// empty path gives the object itself. ".." steps to the parent, which can leave the subtree; above
// a root it gives null.
SceneObject* SceneObject::FindDescendant(std::string_view relativePath) const {
    const SceneObject* current = this;
    while (current && !relativePath.empty()) {
        auto slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->_parent;
            continue;
        }
        current = current->FindChild(part);
    }
    return const_cast<SceneObject*>(current);
}

int SceneObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : (_scene ? _scene->Roots() : _children);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<std::shared_ptr<SceneObject>>* list = nullptr;
    if (_parent) list = &_parent->_children;
    else if (_scene) list = &_scene->_roots;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    // Clamped to the list: among 4 siblings, -3 becomes 0 and the 1 << 30 of SetAsLastSibling
    // becomes 3. The position is the one held after the removal below, so 3 then means the end of
    // the remaining three.
    std::size_t at = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), list->size() - 1);
    // Already in place (the ad network keeps its bars last every frame): nothing changes.
    if (static_cast<std::size_t>(it - list->begin()) == at) return;
    auto self = *it;
    list->erase(it);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    Changed();
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == _parent || parent == this) return;
    // Walking up from the new parent finds a cycle before anything is changed; with one, the
    // upward loops of this class would not end.
    for (SceneObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant " + parent->Path());
            return;
        }
    }
    // Read before the relinking, since these walk the current parents.
    Vector3 worldPos = Position();
    Vector3 worldEuler = EulerAngles();
    Vector3 worldScale = LossyScale();

    if (!_scene) return;
    Changed();
    // The list erased from below may hold the last owning pointer, so this one keeps the object
    // alive until it is in its new list.
    std::shared_ptr<SceneObject> self = shared_from_this();
    // What is active and enabled before the move and still after it hears of it.
    std::vector<std::shared_ptr<SceneComponent>> staying;
    // Collected as shared pointers, so a component outlives the callbacks below even if one of
    // them drops it from its object.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->_components) {
            if (c->_enableCalled && !c->_destroyed) staying.push_back(c);
        }
        for (const auto& child : o->_children) stack.push_back(child.get());
    }
    auto& from = _parent ? _parent->_children : _scene->_roots;
    std::erase_if(from, [this](const auto& p) { return p.get() == this; });
    _parent = parent;
    (parent ? parent->_children : _scene->_roots).push_back(self);

    // The setters turn world values into local ones through _parent, so this must follow the
    // relinking. Scale is divided by the new parent's: a world scale of 2 under a parent of 4
    // becomes 0.5. Where the parent's scale is 0, the world value is taken as it is.
    if (keepWorld) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        _localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    std::vector<SceneObject*> changed;
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true, changed);
    if (!changed.empty() && _scene) {
        // Everything listed flipped the same way as this object, so its flag alone picks the call.
        if (_activeInHierarchy) _scene->OnActivated(changed);
        else _scene->OnDeactivated(changed);
    }
    for (auto& c : staying) {
        // Checked again, because the scene calls above or an earlier listener may have disabled or
        // destroyed the component.
        if (c->_enableCalled && !c->_destroyed) c->OnParentChanged();
    }
}

// ---- transform

Vector2 SceneObject::ParentRectSize() const {
    if (!_parent) return CanvasSize;
    return _parent->_hasRect ? _parent->RectSize() : Vector2{0, 0};
}

Vector2 SceneObject::ParentRectOrigin() const {
    if (!_parent || !_parent->_hasRect) return {0, 0};
    Vector2 size = _parent->RectSize();
    // The pivot is the origin of local space, so the corner lies at minus size times pivot: a 200
    // by 100 parent with pivot (0.5, 0.5) gives (-100, -50).
    return Vector2{0, 0} - size * _parent->_rect.pivot;
}

Vector2 SceneObject::RectSize() const {
    if (!_hasRect) return {0, 0};
    // Up through the parents with rectangles, then each size from its parent's
    // down: a root lies in the canvas, the child of an object without a
    // rectangle in a size of nothing.
    AncestorChain chain;
    const SceneObject* o = this;
    for (; o && o->_hasRect; o = o->_parent) chain.Push(o);
    // Null here means the walk passed a root, so the topmost rectangle is laid out in the canvas.
    Vector2 size = o ? Vector2{0, 0} : CanvasSize;
    for (std::size_t i = chain.Size(); i > 0; --i) size = chain[i - 1]->_rect.SizeIn(size);
    return size;
}

Vector3 SceneObject::LocalPosition() const {
    if (!_hasRect) return _localPosition;
    Vector2 p = ParentRectOrigin() + _rect.PivotIn(ParentRectSize());
    return {p.x, p.y, _localPosition.z};
}

void SceneObject::SetLocalPosition(Vector3 p) {
    if (_hasRect) {
        // A rectangle's position comes from its layout, so the wanted shift goes into
        // anchoredPosition: from x 30 to x 50 adds 20. LocalPosition still takes z from
        // _localPosition.
        Vector2 current = LocalPosition().XY();
        _rect.anchoredPosition = _rect.anchoredPosition + (p.XY() - current);
    }
    _localPosition = p;
    Changed();
}

Affine2D SceneObject::LocalMatrixIn(Vector2 parentSize, Vector2 parentOrigin) const {
    Vector2 lp = _hasRect ? parentOrigin + _rect.PivotIn(parentSize) : _localPosition.XY();
    // Most objects are not folded: cos(0) is 1 exactly, without the call.
    auto fold = [](float degrees) { return degrees == 0 ? 1.0f : std::cos(degrees * 3.14159265f / 180.0f); };
    // The folds cross over: turning about y narrows the width, turning about x the height. At 60
    // degrees about y the cosine is 0.5 and the width halves.
    Vector2 scale{_localScale.x * fold(_localEuler.y), _localScale.y * fold(_localEuler.x)};
    return Affine2D::Trs(lp, _localEuler.z, scale);
}

ObjectPlacement SceneObject::RootPlacement() { return ObjectPlacement{Affine2D{}, CanvasSize, {0, 0}, true}; }

ObjectPlacement SceneObject::PlacedIn(const ObjectPlacement& parent) const {
    ObjectPlacement p;
    Affine2D local = LocalMatrixIn(parent.size, parent.origin);
    p.world = parent.top ? local : parent.world * local;
    // Without a rectangle, size and origin stay zero, which is what children with rectangles are
    // then laid out in. This must agree with RectSize and ParentRectOrigin.
    if (_hasRect) {
        p.size = _rect.SizeIn(parent.size);
        p.origin = Vector2{0, 0} - p.size * _rect.pivot;
    }
    return p;
}

Affine2D SceneObject::LocalToWorld() const {
    // Root first, as (root * ... * parent) * local, each rectangle laid out in
    // its parent's on the way down: linear in the depth.
    AncestorChain chain;
    for (const SceneObject* o = this; o; o = o->_parent) chain.Push(o);
    ObjectPlacement p = RootPlacement();
    for (std::size_t i = chain.Size(); i > 0; --i) p = chain[i - 1]->PlacedIn(p);
    return p.world;
}

Vector3 SceneObject::Position() const {
    Vector2 p = LocalToWorld().Apply({0, 0});
    // Depth is a plain sum along the parents, untouched by their scale or rotation; SetPosition
    // subtracts the same sum.
    float z = _localPosition.z;
    for (const SceneObject* o = _parent; o; o = o->_parent) z += o->_localPosition.z;
    return {p.x, p.y, z};
}

void SceneObject::SetPosition(Vector3 p) {
    float parentZ = 0;
    Vector2 local = p.XY();
    if (_parent) {
        local = _parent->LocalToWorld().Inverse().Apply(p.XY());
        parentZ = _parent->Position().z;
    }
    SetLocalPosition({local.x, local.y, p.z - parentZ});
}

Vector3 SceneObject::EulerAngles() const {
    Vector3 e = _localEuler;
    for (const SceneObject* o = _parent; o; o = o->_parent) e = e + o->_localEuler;
    return e;
}

void SceneObject::SetEulerAngles(Vector3 e) {
    Vector3 parent = _parent ? _parent->EulerAngles() : Vector3{};
    // The inverse of the sum in EulerAngles: a world angle of 90 under parents adding up to 30 is
    // stored as 60.
    _localEuler = e - parent;
    Changed();
}

Vector3 SceneObject::LossyScale() const {
    Vector3 s = _localScale;
    for (const SceneObject* o = _parent; o; o = o->_parent) {
        s = {s.x * o->_localScale.x, s.y * o->_localScale.y, s.z * o->_localScale.z};
    }
    return s;
}

// Without a rectangle the size is zero, so both corners end at the object's world position.
void SceneObject::WorldRect(Vector2& min, Vector2& max) const {
    Vector2 size = RectSize();
    Vector2 lo = Vector2{0, 0} - size * _rect.pivot;
    Vector2 hi = lo + size;
    Affine2D m = LocalToWorld();
    Vector2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    min = max = corners[0];
    for (const Vector2& c : corners) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
}

bool SceneObject::ContainsWorldPoint(Vector2 p) const {
    if (!_hasRect) return false;
    Affine2D m = LocalToWorld();
    // Such a matrix has no usable inverse, and the test below works in local space so that
    // rotation needs no special case. Edges count as inside.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
    Vector2 local = m.Inverse().Apply(p);
    Vector2 size = RectSize();
    Vector2 lo = Vector2{0, 0} - size * _rect.pivot;
    return local.x >= lo.x && local.y >= lo.y && local.x <= lo.x + size.x && local.y <= lo.y + size.y;
}

// ---- components

SceneComponent* SceneObject::GetComponentByType(const ComponentType* type) const {
    for (const auto& c : _components) {
        if (!c->IsDestroyed() && c->Type() && c->Type()->IsA(type)) return c.get();
    }
    return nullptr;
}

void SceneObject::AttachComponent(std::shared_ptr<SceneComponent> component) {
    component->_object = this;
    SceneComponent& attached = *component;
    // The type is looked up by the dynamic class. A registered type's frameCalls replaces the
    // value AddComponent set; an unregistered class keeps that value.
    if (!attached._type) attached._type = ComponentRegistry::Global().Find(typeid(attached));
    if (component->_type) component->_frameCalls = component->_type->frameCalls;
    _kinds |= KindBit(component->Kind());
    _components.push_back(component);
    // Told after the component is in the list and linked to its object, so the scene can reach
    // each from the other.
    if (_scene) _scene->OnComponentAttached(*component);
    Changed();
}

void SceneObject::Changed() {
    if (_scene) _scene->NoteChange();
}

}  // namespace Engine
