#include "engine/scene/field_codec.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void FieldContext::Fault(const std::string& message) const {
    std::string line = where + ": " + message;
    Log::Error(line);
    if (faults) faults->push_back(std::move(line));
}

void FieldContext::Defer(std::function<void(const FieldContext&)> fn) const {
    if (!deferred) return;
    FieldContext copy = *this;
    copy.deferred = nullptr;
    deferred->push_back([copy, fn = std::move(fn)] { fn(copy); });
}

SceneObject* FieldContext::Resolve(std::string_view path) const {
    SceneObject* object = resolvePath ? resolvePath(path) : nullptr;
    if (!object) Fault("no object at \"" + std::string(path) + "\"");
    return object;
}

std::string JsonTypeName(const nlohmann::json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string \"" + j.get<std::string>() + "\"";
    if (j.is_boolean()) return "a boolean";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

namespace {
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t count, const FieldContext& ctx, const char* label) {
    static const char* names[] = {"x", "y", "z"};
    if (j.is_array() && j.size() == count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!j[i].is_number()) break;
            out[i] = j[i].get<float>();
            if (i + 1 == count) return true;
        }
    } else if (j.is_object()) {
        for (std::size_t i = 0; i < count; ++i) {
            if (j.contains(names[i]) && j[names[i]].is_number()) out[i] = j[names[i]].get<float>();
        }
        return true;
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
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (ok) {
            out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ok = ok && j[i].is_number();
            if (ok) c[i] = j[i].get<float>();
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
    if (!j.is_string()) {
        ctx.Fault("expected an object path, got " + JsonTypeName(j));
        return false;
    }
    ObjectRef* target = &out;
    ctx.Defer([target, path = j.get<std::string>()](const FieldContext& c) {
        if (SceneObject* object = c.Resolve(path)) *target = ObjectRef(object->shared_from_this());
    });
    return true;
}

void FieldCodec<ObjectRef>::Remap(ObjectRef& ref, const Remapper& remap) {
    SceneObject* object = ref.Get();
    if (!object) return;
    SceneObject* mapped = remap(object);
    if (mapped != object) ref = ObjectRef(mapped->shared_from_this());
}

std::shared_ptr<SceneObject> SharedFromObject(SceneObject* object) {
    return object ? object->shared_from_this() : nullptr;
}

std::shared_ptr<SceneComponent> FindComponentForRef(SceneObject* object, const std::string& typeName,
                                                    const std::function<bool(SceneComponent*)>& accepts) {
    for (const auto& c : object->Components()) {
        if (c->IsDestroyed() || !accepts(c.get())) continue;
        if (!typeName.empty() && !(c->Type() && c->Type()->IsA(typeName))) continue;
        return c;
    }
    return nullptr;
}

SceneObject* OwnerOf(SceneComponent* component) { return component->Object(); }

std::shared_ptr<SceneComponent> SharedFromComponent(SceneComponent* component) {
    return component ? component->shared_from_this() : nullptr;
}

std::size_t ComponentIndexOf(SceneComponent* component) {
    const auto& list = component->Object()->Components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == component) return i;
    }
    return list.size();
}

SceneComponent* ComponentAt(SceneObject* object, std::size_t index) {
    const auto& list = object->Components();
    return index < list.size() ? list[index].get() : nullptr;
}

bool FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& out, const FieldContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.Fault("expected a sprite address, got " + JsonTypeName(j));
        return false;
    }
    SpriteRef sprite = ctx.assets ? ctx.assets->LoadSprite(j.get<std::string>()) : nullptr;
    if (!sprite) {
        ctx.Fault("no sprite \"" + j.get<std::string>() + "\" under content/sprites");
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
    if (!j.is_string()) {
        ctx.Fault("expected an audio clip address, got " + JsonTypeName(j));
        return false;
    }
    AudioClipRef clip = ctx.assets ? ctx.assets->LoadAudioClip(j.get<std::string>()) : nullptr;
    if (!clip) {
        ctx.Fault("no audio clip \"" + j.get<std::string>() + "\" under content/audio");
        return false;
    }
    out = std::move(clip);
    return true;
}

bool ReadDataListener(const nlohmann::json& j, DataListener& out, const FieldContext& ctx, int eventArity) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("op") ||
        !j["op"].is_string()) {
        ctx.Fault("a listener needs \"target\" (object path), \"component\" and \"op\"");
        return false;
    }
    out.targetPath = j["target"].get<std::string>();
    out.component = j.value("component", std::string("SceneObject"));
    out.operation = j["op"].get<std::string>();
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
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        if (a.is_number_integer()) out.argument = Value(a.get<int>());
        else if (a.is_number()) out.argument = Value(a.get<float>());
        else if (a.is_boolean()) out.argument = Value(a.get<bool>());
        else if (a.is_string()) out.argument = Value(a.get<std::string>());
        else if (a.is_object() && a.contains("object") && a["object"].is_string()) {
            out.argumentPath = a["object"].get<std::string>();
            out.argument = Value(ObjectRef());
        } else {
            ctx.Fault("a listener's \"arg\" must be a number, string, boolean or {\"object\": path}");
            return false;
        }
        if (out.op->arity != 1) {
            ctx.Fault(out.component + "." + out.operation + out.op->signature + " takes no constant argument");
            return false;
        }
    } else if (out.op->arity != 0 && out.op->arity != eventArity) {
        ctx.Fault(out.component + "." + out.operation + out.op->signature + " needs an \"arg\"");
        return false;
    }
    return true;
}

void ResolveDataListener(DataListener& listener, const FieldContext& ctx) {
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
                    ctx.Fault("listener target \"" + listener.targetPath + "\" has no " + listener.component);
                }
            }
        }
    }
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
        if (auto* ref = std::any_cast<ObjectRef>(&*listener.argument)) FieldCodec<ObjectRef>::Remap(*ref, remap);
    }
}

}  // namespace Engine
