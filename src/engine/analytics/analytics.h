// The analytics SDK as the game sees it: an asynchronous check of the SDK's
// dependencies, and a switch for its collection. The game records no events
// of its own, so nothing more is needed.
//
// A runtime holds at most one Analytics as a service; AnalyticsOf installs the
// local stand-in when start-up finds none. The stand-in runs the dependency
// check on a worker thread and sends nothing anywhere.
// Start and AnalyticsOf are main-thread calls; the completion callback of
// CheckDependenciesAsync runs on whatever thread finished the check.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class Runtime;

class Analytics {
public:
    virtual ~Analytics() = default;

    // Starts the check (and repair) of what the SDK needs; `done` runs once when
    // it is over, whatever its outcome, possibly on another thread.
    virtual void CheckDependenciesAsync(std::function<void()> done) = 0;
    // Thread-safe: the completion of the check calls it.
    virtual void SetCollectionEnabled(bool enabled) = 0;

    // The launch sequence: the check, then collection on when it completes.
    // Does not wait for the check.
    void Start();
};

// The stand-in SDK: the check is a no-op on a worker thread; collecting only
// raises a flag. The destructor waits for the worker.
class LocalAnalytics : public Analytics {
public:
    LocalAnalytics() = default;
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void CheckDependenciesAsync(std::function<void()> done) override;
    void SetCollectionEnabled(bool enabled) override { _collectionEnabled = enabled; }

    bool CollectionEnabled() const { return _collectionEnabled; }
    // Blocks until a started check has completed (and its callback has run).
    void WaitForCheck();

private:
    std::mutex _mutex;
    std::thread _worker;
    std::atomic<bool> _collectionEnabled = false;
};

// The runtime's Analytics service, installing a LocalAnalytics when it has none.
Analytics& AnalyticsOf(Runtime& runtime);

}  // namespace Engine
