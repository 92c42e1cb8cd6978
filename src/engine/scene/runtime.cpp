#include "engine/scene/runtime.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/frame_trace.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : _scenes(std::make_unique<SceneManager>(*this)) {
    g_current = this;
    _routines.SetHeld([this](const SceneComponent& owner) { return IsHeld(owner); });
}

Runtime::~Runtime() {
    _scenes.reset();  // destroys every object (and its routines) while services still exist
    if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::Post(std::function<void()> fn) {
    std::lock_guard lock(_postedMutex);
    _posted.push_back(std::move(fn));
    _anyPosted.store(true, std::memory_order_release);
}

void Runtime::RunPosted() {
    // Two lists that trade places keep their storage: something is posted every
    // frame (the ad network's tick), and a fresh list would allocate each time.
    // Most frames nothing was posted: the flag spares them the lock.
    if (!_anyPosted.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(_postedMutex);
        _running.swap(_posted);
        _anyPosted.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : _running) fn();
    _running.clear();
}

bool Runtime::IsHeld(const SceneObject& object) const {
    if (!_levelClockHeld) return false;
    const SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    return !_scenes->IsPersistent(root);
}

bool Runtime::IsHeld(const SceneComponent& component) const {
    return _levelClockHeld && component.Object() && IsHeld(*component.Object());
}

void Runtime::AddSystem(FrameSystem* system, SystemOrder order) {
    auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                               [](SystemOrder o, const Turn& turn) { return o < turn.order; });
    const auto index = static_cast<std::size_t>(at - _systems.begin());
    _systems.insert(at, Turn{order, system});
    if (_inPhase && index < _nextTurn) ++_nextTurn;  // its place has had its turn in this phase
}

void Runtime::RemoveSystem(FrameSystem* system) {
    auto at = std::find_if(_systems.begin(), _systems.end(), [system](const Turn& t) { return t.system == system; });
    if (at == _systems.end()) return;
    const auto index = static_cast<std::size_t>(at - _systems.begin());
    _systems.erase(at);
    if (_inPhase && index < _nextTurn) --_nextTurn;
}

// A system's turn may add one (the physics world joins when the first collider
// is enabled) or remove one, so the list is walked by a next index that
// AddSystem and RemoveSystem keep in step.
template <typename Fn>
void Runtime::EachSystem(Fn&& turn) {
    _inPhase = true;
    for (_nextTurn = 0; _nextTurn < _systems.size();) turn(*_systems[_nextTurn++].system);
    _inPhase = false;
}

void Runtime::Step(float deltaTime) {
    FrameTrace::BeginFrame();
    // 1. time; a held level clock stops scaled time for everyone
    _time.unscaledDeltaTime = deltaTime;
    _time.deltaTime = _levelClockHeld ? 0.0f : deltaTime * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += deltaTime;
    ++_time.frameCount;
    _routines.BeginFrame(_time.frameCount, _time.time, _time.unscaledTime);
    _scenes->SetInFrame(true);

    // 2. input (work handed over from other threads first)
    RunPosted();
    EachSystem([](FrameSystem& s) { s.OnInput(); });
    // 3. physics
    EachSystem([this](FrameSystem& s) { s.OnPhysics(_time.deltaTime); });
    // 4. starts, 5. frame calls, 6. routines
    _scenes->RunPendingStarts();
    _scenes->RunFrameCalls();
    _routines.ResumeTimed();
    // 7. late, 8. drawing
    EachSystem([](FrameSystem& s) { s.OnLate(); });
    EachSystem([](FrameSystem& s) { s.OnDraw(); });
    // 9. end of frame
    _routines.ResumeEndOfFrame();
    // 10. clean-up
    _scenes->SetInFrame(false);
    _scenes->FlushDestroyed();
    _scenes->RunPendingLoad();
    FrameTrace::EndFrame();
}

void Runtime::RunFixed(float deltaTime, double maxSeconds) {
    // Real time: a limit counted on the level clock would never come while a held clock waits for an ad.
    while (!_quit && (maxSeconds <= 0 || _time.unscaledTime + 1e-9 < maxSeconds)) Step(deltaTime);
}

float Time::DeltaTime() { return Runtime::Current() ? Runtime::Current()->Clock().deltaTime : 0; }
float Time::UnscaledDeltaTime() { return Runtime::Current() ? Runtime::Current()->Clock().unscaledDeltaTime : 0; }
double Time::Now() { return Runtime::Current() ? Runtime::Current()->Clock().time : 0; }
double Time::UnscaledNow() { return Runtime::Current() ? Runtime::Current()->Clock().unscaledTime : 0; }
std::uint64_t Time::FrameCount() { return Runtime::Current() ? Runtime::Current()->Clock().frameCount : 0; }

}  // namespace Engine
