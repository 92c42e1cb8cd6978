/*
 * Looks up component types by name or C++ type, and their fields and operations by name. Member
 * lookups and IsA walk the base chain from the type itself upwards. Operations on the scene object
 * are kept in a separate list, filled when the registry is made.
 */
#include "engine/scene/component_registry.h"

#include "engine/scene/scene_object.h"

namespace Engine {

std::string Detail::Signature(std::initializer_list<std::string> params) {
    std::string out = "(";
    for (const std::string& p : params) {
        // Past the opening bracket a comma is due: int and bool give "(int,bool)", no parameters
        // "()".
        if (out.size() > 1) out += ",";
        out += p;
    }
    return out + ")";
}

// The most derived type is searched first, so a name bound again in a derived class hides the
// base's. Null when no type in the chain has it.
const FieldInfo* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view op) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& o : t->operations) {
            if (o.name == op) return &o;
        }
    }
    return nullptr;
}

// A type counts as its own kind, and a null `other` matches nothing.
bool ComponentType::IsA(const ComponentType* other) const {
    for (const ComponentType* t = this; t; t = t->base) {
        if (t == other) return true;
    }
    return false;
}

bool ComponentType::IsA(std::string_view otherName) const {
    for (const ComponentType* t = this; t; t = t->base) {
        if (t->name == otherName) return true;
    }
    return false;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    auto objectOp = [this](std::string name, auto fn) {
        // SceneObject is the receiver type here, so invoke must be given a SceneObject* as its
        // void*, not a component.
        _objectOperations.push_back(Detail::MakeOperation<SceneObject>(std::move(name), fn));
    };
    objectOp("SetActive", &SceneObject::SetActive);
    objectOp("SetAsLastSibling", &SceneObject::SetAsLastSibling);
    objectOp("SetAsFirstSibling", &SceneObject::SetAsFirstSibling);
    objectOp("SetSiblingIndex", &SceneObject::SetSiblingIndex);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

// Register finds a base type this way, which is why the base must be registered first.
const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const OperationInfo* ComponentRegistry::FindObjectOperation(std::string_view name) const {
    for (const auto& op : _objectOperations) {
        if (op.name == name) return &op;
    }
    return nullptr;
}

}  // namespace Engine
