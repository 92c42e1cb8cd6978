// Runtime: one running game. It owns the scene manager, the timed routines,
// the frame time and the services (preferences, assets and the platform
// backends), and steps frames in this order:
//
//   1. time        advance the frame clock
//   2. input       platform systems turn pointer and key events into handler calls
//   3. physics     bodies step; trigger contacts reach their components
//   4. starts      OnStart of every component enabled since the last frame
//   5. frame calls OnFrame of every active, enabled, started component
//   6. routines    frame and timed waits that are due resume
//   7. late        systems that lay out what the frame changed
//   8. drawing     systems draw the frame
//   9. end of frame  routines waiting for the end of the frame resume
//  10. clean-up    destroyed objects go, then a scene load asked for this frame runs
//
// In each system phase the systems take their turns in SystemOrder.
//
// Main thread only. Work from other threads reaches the frame through Post(),
// and runs at the start of the next frame's input phase.
//
// The level clock: while it is held (a full-screen ad covers the game, as an
// app sent to the background does on a phone), the level stands still. Scaled
// time stops, so every component reads a frame delta of 0 and physics does
// not step, and the objects of the loaded scene get no frame calls, their
// timed routines do not resume and typed keys do not reach them. Unscaled
// time runs on, and so do the objects that survive scene loads (the
// long-lived managers and the ad network's own overlay).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"

namespace Engine {

class Assets;
class Preferences;

// Where a frame system takes its turn in every phase, earliest first. This is
// the one place the order is stated; systems of one place keep the order they
// were added in.
enum class SystemOrder {
    Script,        // a play script queues pointer and key events...
    PointerInput,  // ...that the pointer input dispatches in the same input phase
    Physics,       // bodies step
    Audio,         // sources follow the frame's changes (late phase)
    Default,       // any other system (tests add their own here)
    Drawing,       // the renderer, after everything that changes the frame
};

// A platform part that takes a turn in the frame (input, physics, drawing, ...).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysics(float /*deltaTime*/) {}
    virtual void OnLate() {}
    virtual void OnDraw() {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime most recently made (tests make one at a time).
    static Runtime* Current();

    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return _routines; }
    const FrameTime& Clock() const { return _time; }

    // ---- services
    void SetAssets(std::shared_ptr<Assets> assets) { _assets = std::move(assets); }
    Assets* GetAssets() const { return _assets.get(); }
    void SetPreferences(std::shared_ptr<Preferences> prefs) { _prefs = std::move(prefs); }
    Preferences* GetPreferences() const { return _prefs.get(); }
    // Any other service by type: the audio backend, the ad network, the canvas.
    template <typename T>
    void SetService(std::shared_ptr<T> service) {
        _services[typeid(T)] = std::static_pointer_cast<void>(std::move(service));
    }
    template <typename T>
    T* Service() const {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // A system added or removed during a phase keeps the rest of that phase's
    // turns as they were: one placed after the running system still has its turn.
    void AddSystem(FrameSystem* system, SystemOrder order = SystemOrder::Default);
    void RemoveSystem(FrameSystem* system);

    // ---- frames
    void Step(float deltaTime);
    // Steps fixed frames until Quit() or maxSeconds of unscaled time (0: no limit).
    void RunFixed(float deltaTime, double maxSeconds);
    void Quit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    // Takes back a quit, for a soak that plays on as a player who starts the game again.
    void CancelQuit() { _quit = false; }
    // Thread-safe: fn runs on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    // ---- the level clock (see the top of this file); takes effect at once, mid-frame too
    void HoldLevelClock(bool held) { _levelClockHeld = held; }
    bool LevelClockHeld() const { return _levelClockHeld; }
    // True while the clock is held, for an object of the loaded scene (not one that survives loads).
    bool IsHeld(const SceneObject& object) const;
    bool IsHeld(const SceneComponent& component) const;

private:
    struct Turn {
        SystemOrder order;
        FrameSystem* system;
    };
    void RunPosted();
    template <typename Fn>
    void EachSystem(Fn&& turn);

    std::unique_ptr<SceneManager> _scenes;
    RoutineScheduler _routines;
    FrameTime _time;
    std::shared_ptr<Assets> _assets;
    std::shared_ptr<Preferences> _prefs;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<Turn> _systems;
    std::size_t _nextTurn = 0;  // in a phase: the index of the next system to take its turn
    bool _inPhase = false;
    std::mutex _postedMutex;
    std::atomic<bool> _anyPosted{false};  // set with _posted filled, cleared under the lock when taken
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _running;  // the posted work of this frame, main thread only
    bool _quit = false;
    bool _levelClockHeld = false;
};

}  // namespace Engine
