// How scene data sets a field of each type. FieldCodec<T>::Read turns a JSON
// value into the field (reporting a fault, and leaving the field as it was,
// when the value does not fit); FieldCodec<T>::Remap points references at
// their copies when a template object is cloned.
//
// Supported: bool, int, float, double, std::string, enumerations with
// EnumNames, Vector2, Vector3, Color, ObjectRef, Ref<Component>, SpriteRef,
// AudioClipRef, SceneEventT<...>, and std::vector of any of these. Add a
// specialisation next to a plain record type to make it a field type too.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/json_read.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Engine {

class SceneObject;
class SceneComponent;

// Maps an object of the original subtree to its copy (or returns it unchanged).
using Remapper = std::function<SceneObject*(SceneObject*)>;

// What a field reader needs while a scene is built.
class FieldContext {
public:
    std::string file;                     // the scene or prefab file
    const SceneObject* object = nullptr;  // whose data is read; lives until the deferred reads have run
    std::string where;                    // what is read on it: "Type.field", "rect.size"
    std::vector<std::string>* faults = nullptr;
    Assets* assets = nullptr;
    // Resolves a reference path once every object of the scene exists.
    std::function<SceneObject*(std::string_view path)> resolvePath;
    std::vector<std::function<void()>>* deferred = nullptr;

    // "file: /Object/Path: Type.field", made when a fault needs it.
    std::string Location() const;
    void Fault(const std::string& message) const;
    // Runs fn after the whole scene is built, before any lifecycle call.
    void Defer(std::function<void(const FieldContext&)> fn) const;
    SceneObject* Resolve(std::string_view path) const;  // reports a fault when missing
};

template <typename E>
struct EnumNames;  // specialise: static std::span<const std::pair<std::string_view, E>> Values();

std::string JsonTypeName(const nlohmann::json& j);

template <typename T, typename = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, const FieldContext& ctx);
    static void Remap(bool&, const Remapper&) {}
};
// Whole numbers within int's range (3.0 is taken as 3).
template <>
struct FieldCodec<int> {
    static bool Read(const nlohmann::json& j, int& out, const FieldContext& ctx);
    static void Remap(int&, const Remapper&) {}
};
// Numbers within float's range.
template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, const FieldContext& ctx);
    static void Remap(float&, const Remapper&) {}
};
template <>
struct FieldCodec<double> {
    static bool Read(const nlohmann::json& j, double& out, const FieldContext& ctx);
    static void Remap(double&, const Remapper&) {}
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, const FieldContext& ctx);
    static void Remap(std::string&, const Remapper&) {}
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, const FieldContext& ctx);
    static void Remap(Vector2&, const Remapper&) {}
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, const FieldContext& ctx);
    static void Remap(Vector3&, const Remapper&) {}
};
// [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, const FieldContext& ctx);
    static void Remap(Color&, const Remapper&) {}
};

// A name from EnumNames<E>, or any number within int's range (field enums
// have a fixed underlying type, so a number outside the names is a value too).
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, const FieldContext& ctx) {
        if (std::optional<int> number = JsonRead::AsInt(j)) {
            out = static_cast<E>(*number);
            return true;
        }
        if (const std::string* text = JsonRead::AsString(j)) {
            if constexpr (requires { EnumNames<E>::Values(); }) {
                for (const auto& [name, value] : EnumNames<E>::Values()) {
                    if (name == *text) {
                        out = value;
                        return true;
                    }
                }
            }
            ctx.Fault("unknown enumeration value \"" + *text + "\"");
            return false;
        }
        ctx.Fault("expected an enumeration name, got " + JsonTypeName(j));
        return false;
    }
    static void Remap(E&, const Remapper&) {}
};

// A path string: "/Root/Child" from the scene root, "./Child" from the root of
// the prefab (or scene file) that holds the reference, "." for that root.
template <>
struct FieldCodec<ObjectRef> {
    static bool Read(const nlohmann::json& j, ObjectRef& out, const FieldContext& ctx);
    static void Remap(ObjectRef& ref, const Remapper& remap);
};

std::shared_ptr<SceneObject> SharedFromObject(SceneObject* object);
std::shared_ptr<SceneComponent> FindComponentForRef(SceneObject* object, const std::string& typeName,
                                                    const std::function<bool(SceneComponent*)>& accepts);
SceneObject* OwnerOf(SceneComponent* component);
std::shared_ptr<SceneComponent> SharedFromComponent(SceneComponent* component);
std::size_t ComponentIndexOf(SceneComponent* component);
SceneComponent* ComponentAt(SceneObject* object, std::size_t index);

// A component reference: a path ("/Canvas/Menu": the first component of the
// field's type there) or {"object": path, "component": "TypeName"}.
template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<SceneComponent, C>>> {
    static bool Read(const nlohmann::json& j, Ref<C>& out, const FieldContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        std::string path, typeName;
        if (const std::string* text = JsonRead::AsString(j)) {
            path = *text;
        } else if (const std::string* object = JsonRead::String(j, "object")) {
            path = *object;
            if (const nlohmann::json* component = JsonRead::Member(j, "component")) {
                const std::string* name = JsonRead::AsString(component);
                if (!name) {
                    ctx.Fault("a reference's \"component\" must be a type name, got " + JsonTypeName(*component));
                    return false;
                }
                typeName = *name;
            }
        } else {
            ctx.Fault("expected a component reference (path or {\"object\", \"component\"}), got " + JsonTypeName(j));
            return false;
        }
        Ref<C>* target = &out;
        ctx.Defer([target, path, typeName](const FieldContext& c) {
            SceneObject* object = c.Resolve(path);
            if (!object) return;
            auto found = FindComponentForRef(object, typeName,
                                             [](SceneComponent* s) { return dynamic_cast<C*>(s) != nullptr; });
            if (!found) {
                c.Fault("no fitting component on \"" + path + "\"" + (typeName.empty() ? "" : " of type " + typeName));
                return;
            }
            *target = Ref<C>(std::dynamic_pointer_cast<C>(found));
        });
        return true;
    }
    static void Remap(Ref<C>& ref, const Remapper& remap) {
        C* c = ref.Get();
        if (!c) return;
        SceneObject* owner = OwnerOf(c);
        SceneObject* mapped = remap(owner);
        if (mapped == owner) return;
        std::shared_ptr<SceneComponent> copy = SharedFromComponent(ComponentAt(mapped, ComponentIndexOf(c)));
        if (auto typed = std::dynamic_pointer_cast<C>(copy)) ref = Ref<C>(typed);
    }
};

// An asset address, relative to content/sprites ("ui/panel") or content/audio.
template <>
struct FieldCodec<SpriteRef> {
    static bool Read(const nlohmann::json& j, SpriteRef& out, const FieldContext& ctx);
    static void Remap(SpriteRef&, const Remapper&) {}
};
template <>
struct FieldCodec<AudioClipRef> {
    static bool Read(const nlohmann::json& j, AudioClipRef& out, const FieldContext& ctx);
    static void Remap(AudioClipRef&, const Remapper&) {}
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, const FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.Fault("expected a list, got " + JsonTypeName(j));
            return false;
        }
        // Sized before reading so that deferred references keep stable addresses.
        out.assign(j.size(), T{});
        FieldContext item = ctx;
        for (std::size_t i = 0; i < j.size(); ++i) {
            item.where = ctx.where + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], out[i], item);
        }
        return true;
    }
    static void Remap(std::vector<T>& list, const Remapper& remap) {
        for (auto& v : list) FieldCodec<T>::Remap(v, remap);
    }
};

// Listener lists: [{"target": path, "component": "Type" | "SceneObject",
// "op": "Operation", "arg": constant}], where a constant is a number, string,
// boolean or {"object": path}.
bool ReadDataListener(const nlohmann::json& j, DataListener& out, const FieldContext& ctx, int eventArity);
void RemapDataListener(DataListener& listener, const Remapper& remap);
void ResolveDataListener(DataListener& listener, const FieldContext& ctx);

template <typename... Args>
struct FieldCodec<SceneEventT<Args...>> {
    static bool Read(const nlohmann::json& j, SceneEventT<Args...>& out, const FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.Fault("expected a list of listeners, got " + JsonTypeName(j));
            return false;
        }
        out.RemoveAllListeners();
        FieldContext item = ctx;
        for (std::size_t i = 0; i < j.size(); ++i) {
            item.where = ctx.where + "[" + std::to_string(i) + "]";
            DataListener listener;
            if (ReadDataListener(j[i], listener, item, static_cast<int>(sizeof...(Args)))) {
                out.AddDataListener(std::move(listener));
            }
        }
        // Targets are filled in once the scene is built.
        SceneEventT<Args...>* event = &out;
        ctx.Defer([event](const FieldContext& c) {
            event->ForEachDataListener([&](DataListener& l) { ResolveDataListener(l, c); });
        });
        return true;
    }
    static void Remap(SceneEventT<Args...>& event, const Remapper& remap) {
        event.ForEachDataListener([&](DataListener& l) { RemapDataListener(l, remap); });
    }
};

}  // namespace Engine
