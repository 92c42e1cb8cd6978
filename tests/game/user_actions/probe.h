// A listener for the user-action tests. Scene data wires events to its
// operations; each call is noted as one line, "over:Item:AreaA",
// "out:Item", "gesture" or the constant of Mark, and the pointer event a
// gesture carried is kept.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class ActionProbe : public SceneComponent {
public:
    std::vector<std::string> calls;
    std::vector<PointerEventData*> gestures;

    static void Bind(ClassBinder<ActionProbe>& b) {
        b.Operation("Mark", &ActionProbe::Mark)
            .Operation("Dropped", &ActionProbe::Dropped)
            .Operation("Missed", &ActionProbe::Missed)
            .Operation("Gesture", &ActionProbe::Gesture);
    }

    void Mark(std::string what) { calls.push_back(std::move(what)); }
    void Dropped(SceneObject* item, SceneObject* area) { calls.push_back("over:" + NameOf(item) + ":" + NameOf(area)); }
    void Missed(SceneObject* item) { calls.push_back("out:" + NameOf(item)); }
    void Gesture(PointerEventData* data) { gestures.push_back(data); }

private:
    static std::string NameOf(const SceneObject* o) { return o ? o->Name() : "none"; }
};

inline void RegisterActionProbe() { ComponentRegistry::Global().Register<ActionProbe>("ActionProbe"); }

// A listener entry for scene data.
inline nlohmann::json Wire(const std::string& op, nlohmann::json arg = nullptr) {
    nlohmann::json l{{"target", "/Log"}, {"component", "ActionProbe"}, {"op", op}};
    if (!arg.is_null()) l["arg"] = std::move(arg);
    return l;
}

}  // namespace Engine

#include "engine/ui/ui_test_fixture.h"

namespace Engine {

// CanvasScene with the probe's /Log object beside the canvas.
inline std::string CanvasSceneWithLog(Json children) {
    Json scene = Json::parse(CanvasScene(std::move(children)));
    scene["objects"].push_back(Json{{"name", "Log"}, {"components", Json::array({Json{{"type", "ActionProbe"}}})}});
    return scene.dump();
}

}  // namespace Engine
