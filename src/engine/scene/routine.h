// Timed routines: C++20 coroutines driven by the frame loop.
//
//   Routine Scaler::Grow() {
//       co_await WaitForSeconds(0.2f);
//       ...
//   }
//
// A component starts one with SceneComponent::StartRoutine; the first step runs
// at once, inside that call, up to the first co_await. Waits:
//   WaitForSeconds(n)          resumes in the first frame whose scaled time has passed
//                              n seconds after the current frame (so 0 means next frame)
//   WaitForSecondsRealtime(n)  the same on unscaled time
//   WaitForFrame()             resumes in the next frame
//   WaitForEndOfFrame()        resumes after the current frame is drawn
//   co_await OtherRoutine()    runs a nested routine to its end
// Deactivating the owner's object stops its routines for good; a stopped routine's
// frame is destroyed, so locals are released and the routine never resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class SceneComponent;
class RoutineScheduler;

enum class WaitKind { None, Frame, Seconds, SecondsRealtime, EndOfFrame };

// One started routine: the outermost coroutine and the innermost one now waiting.
struct RoutineEntry {
    std::uint64_t id = 0;
    SceneComponent* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double target = 0;          // time to resume at, for the timed waits
    std::uint64_t frame = 0;    // frame in which the wait began
    bool running = false;
    bool stopped = false;
};

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        bool done = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                p.done = true;
                if (p.continuation) {
                    if (p.entry) p.entry->leaf = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it nested, inside the awaiting routine's entry.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& p = _handle.promise();
        p.entry = parent.promise().entry;
        p.continuation = parent;
        if (p.entry) p.entry->leaf = _handle;
        return _handle;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace Detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace Detail

inline Detail::WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
inline Detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {WaitKind::SecondsRealtime, seconds};
}
inline Detail::WaitAwaiter WaitForFrame() { return {WaitKind::Frame, 0}; }
inline Detail::WaitAwaiter WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Identifies a started routine; 0 means "finished at once" or "none".
using RoutineId = std::uint64_t;

// Owns every running routine of a runtime and resumes them at their frame phase.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now. Returns 0 when the routine ended in that step.
    RoutineId Start(SceneComponent* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const SceneComponent* owner);
    std::size_t RunningCount() const;

    // Frame phases, called by the runtime's frame loop.
    void BeginFrame(std::uint64_t frame, double scaledTime, double realTime) {
        _frame = frame;
        _time = scaledTime;
        _realTime = realTime;
    }
    void ResumeTimed();       // frame and seconds waits
    void ResumeEndOfFrame();  // end-of-frame waits
    // Routines whose owner this names held wait, whatever their wait, until it no longer does.
    void SetHeld(std::function<bool(const SceneComponent&)> held) { _held = std::move(held); }

    // Used by the awaiters while a routine runs.
    static RoutineScheduler* Running() { return _running; }
    std::uint64_t Frame() const { return _frame; }
    double Time() const { return _time; }
    double RealTime() const { return _realTime; }

private:
    void Resume(RoutineEntry& entry);
    void Destroy(RoutineEntry& entry);
    bool Held(const RoutineEntry& entry) const { return _held && entry.owner && _held(*entry.owner); }
    void Compact();
    void CompactIfIdle();

    std::vector<std::unique_ptr<RoutineEntry>> _entries;
    std::uint64_t _nextId = 1;
    std::uint64_t _frame = 0;
    double _time = 0;
    double _realTime = 0;
    int _depth = 0;
    bool _dirty = false;
    std::function<bool(const SceneComponent&)> _held;
    static thread_local RoutineScheduler* _running;
};

}  // namespace Engine
