#include "engine/scene/routine.h"

#include <algorithm>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace Engine {

thread_local RoutineScheduler* RoutineScheduler::_running = nullptr;

namespace {
// Waits compare against float-summed frame times; a hair of slack keeps
// "wait 3 s at 60 Hz" landing on frame 180 rather than 181.
constexpr double TimeSlack = 1e-6;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed routine stopped on an exception: ") + e.what());
    } catch (...) {
        Log::Error("A timed routine stopped on an unknown exception");
    }
    done = true;
}

void Detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineEntry* entry = h.promise().entry;
    RoutineScheduler* scheduler = RoutineScheduler::Running();
    // Left suspended: whoever resumed it by hand holds the frame and frees it.
    if (!RB_ASSERT(entry && scheduler,
                   "a timed wait was awaited in a routine no scheduler runs; start it with StartRoutine")) {
        return;
    }
    entry->leaf = h;
    entry->wait = kind;
    entry->frame = scheduler->Frame();
    if (kind == WaitKind::Seconds) entry->target = scheduler->Time() + seconds;
    if (kind == WaitKind::SecondsRealtime) entry->target = scheduler->RealTime() + seconds;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) {
        if (e->root) e->root.destroy();
    }
}

RoutineId RoutineScheduler::Start(SceneComponent* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->root = handle;
    entry->leaf = handle;
    entry->frame = _frame;
    handle.promise().entry = entry.get();
    RoutineEntry& ref = *entry;
    _entries.push_back(std::move(entry));
    Resume(ref);
    RoutineId id = ref.root ? ref.id : 0;
    CompactIfIdle();
    return id;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    RoutineScheduler* previous = _running;
    _running = this;
    entry.running = true;
    entry.wait = WaitKind::None;
    ++_depth;
    entry.leaf.resume();
    --_depth;
    entry.running = false;
    _running = previous;
    auto root = Routine::Handle::from_address(entry.root.address());
    if (entry.stopped || root.promise().done) Destroy(entry);
}

void RoutineScheduler::Destroy(RoutineEntry& entry) {
    if (entry.running) {
        entry.stopped = true;  // destroyed when its current step returns
        return;
    }
    if (entry.root) entry.root.destroy();
    entry.root = {};
    entry.leaf = {};
    entry.stopped = true;
    _dirty = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& e = *_entries[i];
        if (e.id == id && e.root) Destroy(e);
    }
    CompactIfIdle();
}

void RoutineScheduler::StopAll(const SceneComponent* owner) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& e = *_entries[i];
        if (e.owner == owner && e.root) Destroy(e);
    }
    CompactIfIdle();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const auto& e) { return e->root && !e->stopped; }));
}

void RoutineScheduler::ResumeTimed() {
    ++_depth;
    // Index loop: routines started during this pass are appended and, having
    // begun their wait in this frame, are not due until a later one.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& e = *_entries[i];
        if (!e.root || e.stopped || e.running || e.frame >= _frame || Held(e)) continue;
        bool due = false;
        switch (e.wait) {
            case WaitKind::Frame: due = true; break;
            case WaitKind::Seconds: due = _time + TimeSlack >= e.target; break;
            case WaitKind::SecondsRealtime: due = _realTime + TimeSlack >= e.target; break;
            case WaitKind::EndOfFrame:  // resumed by ResumeEndOfFrame only
            case WaitKind::None: break;
        }
        if (due) Resume(e);
    }
    --_depth;
    CompactIfIdle();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Only the routines already waiting when this pass begins resume; one that
    // waits for the end of the frame again from here waits for the next frame's end.
    std::vector<RoutineEntry*> due;
    for (auto& e : _entries) {
        if (e->root && !e->stopped && !e->running && e->wait == WaitKind::EndOfFrame && !Held(*e)) {
            due.push_back(e.get());
        }
    }
    ++_depth;
    for (RoutineEntry* e : due) {
        if (e->root && !e->stopped && e->wait == WaitKind::EndOfFrame) Resume(*e);
    }
    --_depth;
    CompactIfIdle();
}

void RoutineScheduler::CompactIfIdle() {
    if (_depth == 0 && _dirty) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](const auto& e) { return !e->root; });
    _dirty = false;
}

}  // namespace Engine
