// A stand-in component that records the calls it receives, for the scene tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// Logs the lifecycle calls of a test component so that tests can compare their exact order. Probe
// writes "label.call" entries to one list shared by the whole program, which grows until a test
// clears it. Bind exposes its fields and operations by name, and the operations note their calls
// in the component's own received list instead. RegisterProbe has to run before a scene text names
// the type.
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

class Probe : public SceneComponent {
public:
    std::string label = "probe";
    int number = 0;
    float ratio = 0;
    bool flag = false;
    ObjectRef other;
    std::vector<ObjectRef> others;
    SceneEvent fired;
    SceneEventT<SceneObject*, SceneObject*> dropped;
    std::vector<std::string> received;

    static void Bind(ClassBinder<Probe>& b) {
        b.Field("label", &Probe::label)
            .Field("number", &Probe::number)
            .Field("ratio", &Probe::ratio)
            .Field("flag", &Probe::flag)
            .Field("other", &Probe::other)
            .Field("others", &Probe::others)
            .Field("fired", &Probe::fired)
            .Field("dropped", &Probe::dropped)
            .Operation("Ping", &Probe::Ping)
            .Operation("Say", &Probe::Say)
            .Operation("Count", &Probe::Count)
            .Operation("Dropped", &Probe::Dropped);
    }

    void OnCreate() override { Record("create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    // Counted rather than logged, so the number of frames stepped does not change the expected
    // CallLog.
    void OnFrame() override { ++frames; }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

    void Ping() { received.push_back("Ping"); }
    void Say(std::string text) { received.push_back("Say " + text); }
    // The cast drops the fraction: 2.9 is recorded as "Count 2".
    void Count(float n) { received.push_back("Count " + std::to_string(static_cast<int>(n))); }
    void Dropped(SceneObject* item, SceneObject* area) {
        received.push_back("Dropped " + (item ? item->Name() : "null") + " on " + (area ? area->Name() : "null"));
    }

    int frames = 0;

private:
    void Record(const char* what) { CallLog().push_back(label + "." + what); }
};

inline void RegisterProbe() { ComponentRegistry::Global().Register<Probe>("Probe"); }

}  // namespace Engine
