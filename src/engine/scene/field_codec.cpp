/*
 * Reads JSON values into fields and repoints references when objects are cloned. Values such as
 * numbers, vectors, colours, sprites and clips are settled at once. An object reference takes two
 * passes: Read checks only the form of the path and queues the lookup through FieldContext::Defer,
 * and the queued step fills the field once the objects exist, so the field must stay at the same
 * address until then. Event listeners go through ReadDataListener, then ResolveDataListener, and
 * RemapDataListener on a clone. Problems are reported through FieldContext::Fault, with the place
 * they were found.
 */
#include "engine/scene/field_codec.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// The object's path is asked for on each call, so a fault from a deferred read shows the path as
// it is at that moment. Parts that are not set are left out along with their separator.
std::string FieldContext::Location() const {
    std::string line = file;
    if (object) line += ": " + object->Path();
    if (!where.empty()) line += ": " + where;
    return line;
}

void FieldContext::Fault(const std::string& message) const {
    std::string line = Location() + ": " + message;
    Log::Error(line);
    // The log gets the line even when no list collects faults. The line is moved here, so it must
    // not be used below.
    if (faults) faults->push_back(std::move(line));
}

// Without a queue fn is dropped, and the caller is not told.
void FieldContext::Defer(std::function<void(const FieldContext&)> fn) const {
    if (!deferred) return;
    // The context is copied because the caller's may be gone when the queue runs; list reads, for
    // instance, pass a local one whose "where" changes with each item.
    FieldContext copy = *this;
    // With no queue in the copy, a deferred function cannot queue more work, so the list does not
    // grow while it is being run.
    copy.deferred = nullptr;
    deferred->push_back([copy, fn = std::move(fn)] { fn(copy); });
}

// A context without a resolver is treated like a missing object. The fault is already reported
// when null comes back, so callers only need to skip their work.
SceneObject* FieldContext::Resolve(std::string_view path) const {
    SceneObject* found = resolvePath ? resolvePath(path) : nullptr;
    if (!found) Fault("no object at \"" + std::string(path) + "\"");
    return found;
}

std::string JsonTypeName(const nlohmann::json& j) { return JsonRead::Describe(j); }

bool FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, const FieldContext& ctx) {
    std::optional<bool> v = JsonRead::AsBool(j);
    if (!v) {
        ctx.Fault("expected a boolean, got " + JsonTypeName(j));
        return false;
    }
    out = *v;
    return true;
}

bool FieldCodec<int>::Read(const nlohmann::json& j, int& out, const FieldContext& ctx) {
    std::optional<int> v = JsonRead::AsInt(j);
    if (!v) {
        // A number that does not fit is shown by its value, since naming its type would not
        // explain the refusal; anything else is shown by type.
        ctx.Fault(j.is_number() ? "expected an integer within int's range, got " + j.dump()
                                : "expected an integer, got " + JsonTypeName(j));
        return false;
    }
    out = *v;
    return true;
}

bool FieldCodec<float>::Read(const nlohmann::json& j, float& out, const FieldContext& ctx) {
    std::optional<float> v = JsonRead::AsFloat(j);
    if (!v) {
        ctx.Fault(j.is_number() ? "expected a number within float's range, got " + j.dump()
                                : "expected a number, got " + JsonTypeName(j));
        return false;
    }
    out = *v;
    return true;
}

bool FieldCodec<double>::Read(const nlohmann::json& j, double& out, const FieldContext& ctx) {
    // There is no range check as there is for float: any JSON number is converted to double.
    if (!j.is_number()) {
        ctx.Fault("expected a number, got " + JsonTypeName(j));
        return false;
    }
    out = j.get<double>();
    return true;
}

bool FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, const FieldContext& ctx) {
    const std::string* v = JsonRead::AsString(j);
    if (!v) {
        ctx.Fault("expected a string, got " + JsonTypeName(j));
        return false;
    }
    out = *v;
    return true;
}

namespace {
// Shared by the vector codecs. It takes a list of exactly count numbers or an object with members
// x, y and z. The count can be at most 3, the size of the local buffers and of names, and out must
// already hold the current values, because the object form starts from them.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, const FieldContext& ctx, const char* label) {
    static const char* names[] = {"x", "y", "z"};
    if (j.is_array() && j.size() == count) {
        // Values are gathered here first and copied out only when all have passed, so a bad last
        // item cannot leave a half-changed vector.
        float v[3] = {};
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<float> f = JsonRead::AsFloat(j[i]);
            if (!f) {
                ctx.Fault(std::string("expected ") + label + ", got a list whose item " + std::to_string(i) + " is " +
                          (j[i].is_number() ? j[i].dump() + " (beyond float's range)" : JsonTypeName(j[i])));
                return false;
            }
            v[i] = *f;
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = v[i];
        return true;
    } else if (j.is_object()) {
        // Members that are absent keep their current value: {"y": 5} read onto (1, 2) gives (1,
        // 5), and an empty object changes nothing. The third slot is read only for count 3, as
        // Vector2 passes an array of two.
        float v[3] = {out[0], out[1], count > 2 ? out[2] : 0.0f};
        bool ok = true;
        for (std::size_t i = 0; i < count && ok; ++i) {
            const nlohmann::json* member = JsonRead::Member(j, names[i]);
            if (!member) continue;
            std::optional<float> f = JsonRead::AsFloat(member);
            ok = f.has_value();
            if (ok) v[i] = *f;
        }
        if (ok) {
            for (std::size_t i = 0; i < count; ++i) out[i] = v[i];
            return true;
        }
    }
    ctx.Fault(std::string("expected ") + label + ", got " + JsonTypeName(j));
    return false;
}
}  // namespace

bool FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& out, const FieldContext& ctx) {
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, ctx, "a vector [x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& out, const FieldContext& ctx) {
    float v[3] = {out.x, out.y, out.z};
    // A list of two sets x and y and keeps z: [4, 5] read onto (1, 2, 3) gives (4, 5, 3).
    if (j.is_array() && j.size() == 2) {
        if (!ReadFloats(j, v, 2, ctx, "a vector [x, y, z]")) return false;
        out = {v[0], v[1], out.z};
        return true;
    }
    if (!ReadFloats(j, v, 3, ctx, "a vector [x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, const FieldContext& ctx) {
    if (const std::string* text = JsonRead::AsString(j)) {
        const std::string& s = *text;
        // Alpha starts at 255, so the seven-character form is opaque: "#ff8000" becomes about (1,
        // 0.502, 0, 1).
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (ok) {
            out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // A list of three leaves alpha at 1. List values are stored as given, without clamping to
        // 0..1.
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < j.size() && ok; ++i) {
            std::optional<float> v = JsonRead::AsFloat(j[i]);
            ok = v.has_value();
            if (ok) c[i] = *v;
        }
        if (ok) {
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
    }
    ctx.Fault("expected a colour [r, g, b, a] or \"#rrggbb[aa]\", got " + JsonTypeName(j));
    return false;
}

bool FieldCodec<ObjectRef>::Read(const nlohmann::json& j, ObjectRef& out, const FieldContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return true;
    }
    const std::string* path = JsonRead::AsString(j);
    if (!path) {
        ctx.Fault("expected an object path, got " + JsonTypeName(j));
        return false;
    }
    // The field keeps its old value until the queued lookup runs, and also afterwards if the path
    // is not found. True from this method therefore means that the path was well formed, not that
    // the object exists.
    ObjectRef* target = &out;
    ctx.Defer([target, path = *path](const FieldContext& c) {
        if (SceneObject* object = c.Resolve(path)) *target = ObjectRef(object->shared_from_this());
    });
    return true;
}

// An empty reference is skipped, and one to an object outside the cloned subtree stays, because
// remap returns that object unchanged. The remapper must not return null, since its result is
// dereferenced.
void FieldCodec<ObjectRef>::Remap(ObjectRef& ref, const Remapper& remap) {
    SceneObject* object = ref.Get();
    if (!object) return;
    SceneObject* mapped = remap(object);
    if (mapped != object) ref = ObjectRef(mapped->shared_from_this());
}

std::shared_ptr<SceneObject> SharedFromObject(SceneObject* object) {
    return object ? object->shared_from_this() : nullptr;
}

// Returns the first match in component order. The accepts test checks the C++ type of the field,
// and typeName, when given, narrows it further; a component without a registered type can then not
// match.
std::shared_ptr<SceneComponent> FindComponentForRef(SceneObject* object, const std::string& typeName,
                                                    const std::function<bool(SceneComponent*)>& accepts) {
    for (const auto& c : object->Components()) {
        if (c->IsDestroyed() || !accepts(c.get())) continue;
        if (!typeName.empty() && !(c->Type() && c->Type()->IsA(typeName))) continue;
        return c;
    }
    return nullptr;
}

// The component must not be null, unlike in SharedFromComponent.
SceneObject* OwnerOf(SceneComponent* component) { return component->Object(); }

std::shared_ptr<SceneComponent> SharedFromComponent(SceneComponent* component) {
    return component ? component->shared_from_this() : nullptr;
}

// Ref's Remap pairs this with ComponentAt: the component at index 2 of the original is looked up
// at index 2 of the copy, so a clone must keep component order. A component not in the list gives
// the list's size, one past the last valid index.
std::size_t ComponentIndexOf(SceneComponent* component) {
    const auto& list = component->Object()->Components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == component) return i;
    }
    return list.size();
}

// An index past the end gives null, which SharedFromComponent passes on, so Ref's Remap then
// leaves the reference as it was.
SceneComponent* ComponentAt(SceneObject* object, std::size_t index) {
    const auto& list = object->Components();
    return index < list.size() ? list[index].get() : nullptr;
}

bool FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& out, const FieldContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    const std::string* address = JsonRead::AsString(j);
    if (!address) {
        ctx.Fault("expected a sprite address, got " + JsonTypeName(j));
        return false;
    }
    // Loading happens during the read, not in the deferred pass. A context without assets reports
    // the same fault as a missing sprite.
    SpriteRef sprite = ctx.assets ? ctx.assets->LoadSprite(*address) : nullptr;
    if (!sprite) {
        ctx.Fault("no sprite \"" + *address + "\" under content/sprites");
        return false;
    }
    out = std::move(sprite);
    return true;
}

bool FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out, const FieldContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    const std::string* address = JsonRead::AsString(j);
    if (!address) {
        ctx.Fault("expected an audio clip address, got " + JsonTypeName(j));
        return false;
    }
    // Handled as for sprites: a missing asset store counts as a missing clip, and the old clip
    // stays.
    AudioClipRef clip = ctx.assets ? ctx.assets->LoadAudioClip(*address) : nullptr;
    if (!clip) {
        ctx.Fault("no audio clip \"" + *address + "\" under content/audio");
        return false;
    }
    out = std::move(clip);
    return true;
}

// On failure out may be partly filled, so the caller must discard it, as the event codec does. The
// eventArity is the number of arguments the event itself passes.
bool ReadDataListener(const nlohmann::json& j, DataListener& out, const FieldContext& ctx, int eventArity) {
    const std::string* target = JsonRead::String(j, "target");
    const std::string* operation = JsonRead::String(j, "op");
    const nlohmann::json* component = JsonRead::Member(j, "component");
    if (!target || !operation || (component && !component->is_string())) {
        ctx.Fault("a listener needs \"target\" (object path), \"component\" and \"op\" (strings)");
        return false;
    }
    out.targetPath = *target;
    // A listener without "component" calls an operation of the object itself.
    out.component = component ? *JsonRead::AsString(component) : std::string("SceneObject");
    out.operation = *operation;
    const ComponentRegistry& registry = ComponentRegistry::Global();
    if (out.component == "SceneObject") {
        out.op = registry.FindObjectOperation(out.operation);
    } else {
        const ComponentType* type = registry.Find(out.component);
        if (!type) {
            ctx.Fault("unknown component type \"" + out.component + "\"");
            return false;
        }
        out.op = type->FindOperation(out.operation);
    }
    if (!out.op) {
        ctx.Fault("unknown operation \"" + out.operation + "\" of " + out.component);
        return false;
    }
    if (const nlohmann::json* arg = JsonRead::Member(j, "arg")) {
        const nlohmann::json& a = *arg;
        // The order of these tests decides the stored type: 3 becomes an int and 3.0 a float,
        // while 3000000000 is too large for int and falls through to float.
        if (a.is_number_integer() && JsonRead::AsInt(a)) out.argument = Value(*JsonRead::AsInt(a));
        else if (a.is_number() && JsonRead::AsFloat(a)) out.argument = Value(*JsonRead::AsFloat(a));
        else if (a.is_boolean()) out.argument = Value(*JsonRead::AsBool(a));
        else if (const std::string* text = JsonRead::AsString(a)) out.argument = Value(*text);
        else if (const std::string* path = JsonRead::String(a, "object")) {
            out.argumentPath = *path;
            // An empty reference holds the place until ResolveDataListener looks up argumentPath.
            out.argument = Value(ObjectRef());
        } else {
            ctx.Fault("a listener's \"arg\" must be a number (within int or float range), string, boolean or "
                      "{\"object\": path}");
            return false;
        }
        // A constant fills exactly one parameter, whatever the event passes.
        if (out.op->arity != 1) {
            ctx.Fault(out.component + "." + out.operation + out.op->signature + " takes no constant argument");
            return false;
        }
    } else if (out.op->arity != 0 && out.op->arity != eventArity) {
        // Without a constant, the operation must take nothing or as many arguments as the event
        // passes. For an event with two, arity 0 or 2 is accepted and arity 1 ends here.
        ctx.Fault(out.component + "." + out.operation + out.op->signature + " needs an \"arg\"");
        return false;
    }
    return true;
}

void ResolveDataListener(DataListener& listener, const FieldContext& ctx) {
    // A target that is already set is kept and not looked up again.
    if (!listener.targetPath.empty() && !listener.target) {
        SceneObject* target = ctx.Resolve(listener.targetPath);
        if (target) {
            listener.target = ObjectRef(target->shared_from_this());
            if (listener.component != "SceneObject") {
                bool found = false;
                for (const auto& c : target->Components()) {
                    found = found || (c->Type() && c->Type()->IsA(listener.component));
                }
                if (!found) {
                    // Only reported: the target stays set even though the component is missing.
                    ctx.Fault("listener target \"" + listener.targetPath + "\" has no " + listener.component);
                }
            }
        }
    }
    // Looked up separately from the target, so one run can report both paths as missing.
    if (!listener.argumentPath.empty()) {
        if (SceneObject* arg = ctx.Resolve(listener.argumentPath)) {
            listener.argument = Value(ObjectRef(arg->shared_from_this()));
        }
    }
}

void RemapDataListener(DataListener& listener, const Remapper& remap) {
    if (SceneObject* t = listener.target.Get()) {
        SceneObject* mapped = remap(t);
        if (mapped != t) listener.target = ObjectRef(mapped->shared_from_this());
    }
    if (listener.argument) {
        // The pointer form of any_cast gives null for another type, so number, string and boolean
        // constants are left alone.
        if (auto* ref = std::any_cast<ObjectRef>(&*listener.argument)) FieldCodec<ObjectRef>::Remap(*ref, remap);
    }
}

}  // namespace Engine
