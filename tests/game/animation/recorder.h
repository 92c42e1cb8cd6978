// A listener for the animation tests: scene data wires events to Mark("what"),
// which notes the frame, the game time and the scale of the watched object at
// the moment the event arrives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {

struct MarkEntry {
    std::string what;
    std::uint64_t frame = 0;
    double time = 0;
    Vector3 scale;
};

class Recorder : public SceneComponent {
public:
    ObjectRef watched;
    std::vector<MarkEntry> marks;

    static void Bind(ClassBinder<Recorder>& b) {
        b.Field("watched", &Recorder::watched).Operation("Mark", &Recorder::Mark);
    }

    void Mark(std::string what) {
        SceneObject* w = watched.Get();
        marks.push_back({std::move(what), Time::FrameCount(), Time::Now(), w ? w->LocalScale() : Vector3{}});
    }

    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const auto& m : marks) out.push_back(m.what);
        return out;
    }
};

inline void RegisterRecorder() { ComponentRegistry::Global().Register<Recorder>("Recorder"); }

inline std::string ToString(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace Engine
