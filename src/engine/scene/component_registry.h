// The component registry: for each component type, its name, factory, the
// fields scene data may set and the operations scene data may call. Each class
// binds its own names in a static Bind(ClassBinder<T>&) next to the class, and
// one explicit list (engine/register_engine.cpp, game/register_game.cpp) calls
// them all, so the reader and the linker see every type.
//
//   void MenuManager::Bind(ClassBinder<MenuManager>& b) {
//       b.Field("optionsPanel", &MenuManager::optionsPanel);
//       b.Operation("ShowOptionsPanel", &MenuManager::ShowOptionsPanel);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/assert.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_component.h"
#include "engine/scene/value.h"

namespace Engine {

class SceneObject;

struct FieldInfo {
    std::string name;
    std::function<void(SceneComponent&, const nlohmann::json&, FieldContext&)> read;
    std::function<void(SceneComponent&, const Remapper&)> remap;
};

// An operation's receiver is a component, or the object itself for the
// operations bound on "SceneObject".
struct OperationInfo {
    std::string name;
    int arity = 0;
    std::string signature;  // for messages: "(bool)"
    // self: a SceneComponent* (or, for "SceneObject" operations, a SceneObject*)
    // converted to void*. Returns false for arguments the operation cannot take.
    std::function<bool(void* self, std::span<const Value> args)> invoke;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    const ComponentType* base = nullptr;
    std::function<std::shared_ptr<SceneComponent>()> create;
    std::function<std::shared_ptr<SceneComponent>(const SceneComponent&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool frameCalls = true;  // the class overrides OnFrame

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view op) const;
    bool IsA(const ComponentType* other) const;
    bool IsA(std::string_view otherName) const;
};

namespace Detail {
template <typename P>
std::string ParamName() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, int>) return "int";
    else if constexpr (std::is_same_v<D, float>) return "float";
    else if constexpr (std::is_same_v<D, bool>) return "bool";
    else if constexpr (std::is_same_v<D, std::string>) return "string";
    else if constexpr (std::is_pointer_v<D>) return "object";
    else return "value";
}

// "(int,bool)" for messages.
std::string Signature(std::initializer_list<std::string> params);

template <typename Self, typename Fn, typename... P, std::size_t... I>
bool CallWith(Self* self, Fn fn, [[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) {
    std::tuple<std::optional<std::remove_cvref_t<P>>...> converted{ValueAs<P>(args[I])...};
    bool ok = (std::get<I>(converted).has_value() && ...);
    if (!ok) return false;
    (self->*fn)(*std::get<I>(converted)...);
    return true;
}

// `Receiver` is what the caller hands in as void*: SceneComponent* for
// component operations, SceneObject* for the object's own. Casting through it
// keeps multiple inheritance safe.
template <typename Receiver, typename Self, typename R, typename... P>
OperationInfo MakeOperation(std::string name, R (Self::*fn)(P...)) {
    OperationInfo info;
    info.name = std::move(name);
    info.arity = sizeof...(P);
    info.signature = Signature({ParamName<P>()...});
    info.invoke = [fn]([[maybe_unused]] void* self, [[maybe_unused]] std::span<const Value> args) -> bool {
        if (args.size() != sizeof...(P)) return false;
        Self* receiver = static_cast<Self*>(static_cast<Receiver*>(self));
        return CallWith<Self, decltype(fn), P...>(receiver, fn, args,
                                                  std::index_sequence_for<P...>{});
    };
    return info;
}
}  // namespace Detail

template <typename T>
class ClassBinder {
public:
    explicit ClassBinder(ComponentType& type) : _type(type) {}

    template <typename F>
    ClassBinder& Field(std::string name, F T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](SceneComponent& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        info.remap = [member](SceneComponent& c, const Remapper& r) {
            FieldCodec<F>::Remap(static_cast<T&>(c).*member, r);
        };
        _type.fields.push_back(std::move(info));
        return *this;
    }

    // A field written through a setter, for state that must react to the value.
    template <typename F>
    ClassBinder& Property(std::string name, void (T::*setter)(F)) {
        using D = std::remove_cvref_t<F>;
        FieldInfo info;
        info.name = std::move(name);
        info.read = [setter](SceneComponent& c, const nlohmann::json& j, FieldContext& ctx) {
            D value{};
            if (FieldCodec<D>::Read(j, value, ctx)) (static_cast<T&>(c).*setter)(value);
        };
        info.remap = [](SceneComponent&, const Remapper&) {};
        _type.fields.push_back(std::move(info));
        return *this;
    }

    template <typename R, typename... P>
    ClassBinder& Operation(std::string name, R (T::*fn)(P...)) {
        _type.operations.push_back(Detail::MakeOperation<SceneComponent, T, R, P...>(std::move(name), fn));
        return *this;
    }

private:
    ComponentType& _type;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    // Registers T under a name; Base must be a base class of T, registered
    // first. T::Bind(ClassBinder<T>&) is called if T has one. Registering T
    // again under its name gives its type back; a name another class holds
    // is a broken rule, and the first class keeps it.
    template <typename T, typename Base = void>
    ComponentType& Register(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // Operations on the object itself ("SceneObject" in scene data): SetActive(bool), ...
    const OperationInfo* FindObjectOperation(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    ComponentRegistry();
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _byName;
    std::map<std::type_index, ComponentType*> _byType;
    std::vector<OperationInfo> _objectOperations;
};

template <typename T, typename Base>
ComponentType& ComponentRegistry::Register(std::string name) {
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>,
                  "Register<T, Base>: Base must be a base class of T");
    if (auto it = _byName.find(name); it != _byName.end()) {
        RB_ASSERT(it->second->type == typeid(T),
                  "component type name \"" + name + "\" is taken by another class; give each class its own name");
        return *it->second;
    }
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->type = typeid(T);
    type->frameCalls = Detail::HasFrameCalls<T>;
    if constexpr (!std::is_void_v<Base>) {
        type->base = Find(typeid(Base));
        RB_ASSERT(type->base, "component type " + name + " is registered before its base type; register the base first");
    }
    if constexpr (!std::is_abstract_v<T>) {
        type->create = [] { return std::static_pointer_cast<SceneComponent>(std::make_shared<T>()); };
        if constexpr (std::is_copy_constructible_v<T>) {
            type->clone = [](const SceneComponent& c) {
                return std::static_pointer_cast<SceneComponent>(std::make_shared<T>(static_cast<const T&>(c)));
            };
        }
    }
    ClassBinder<T> binder(*type);
    if constexpr (requires { T::Bind(binder); }) T::Bind(binder);
    ComponentType& ref = *type;
    _byType[typeid(T)] = type.get();
    _byName[name] = std::move(type);
    return ref;
}

}  // namespace Engine
