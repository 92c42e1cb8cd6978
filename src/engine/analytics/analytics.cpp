/*
 * Turns analytics collection on once a dependency check reports back, and supplies a local
 * implementation that runs the check on its own thread, with a mutex guarding the thread handle.
 */
#include "engine/analytics/analytics.h"

#include <memory>

#include "engine/scene/runtime.h"

namespace Engine {

void Analytics::Start() {
    // The callback holds a bare this, so the object has to outlive the check; LocalAnalytics
    // ensures that by joining in its destructor.
    CheckDependenciesAsync([this] { SetCollectionEnabled(true); });
}

LocalAnalytics::~LocalAnalytics() { WaitForCheck(); }

void LocalAnalytics::CheckDependenciesAsync(std::function<void()> done) {
    std::lock_guard lock(_mutex);
    // A second check waits for the first: one worker at a time is plenty.
    if (_worker.joinable()) _worker.join();
    _worker = std::thread([done = std::move(done)] {
        if (done) done();
    });
}

void LocalAnalytics::WaitForCheck() {
    std::lock_guard lock(_mutex);
    if (_worker.joinable()) _worker.join();
}

Analytics& AnalyticsOf(Runtime& runtime) {
    if (Analytics* analytics = runtime.Service<Analytics>()) return *analytics;
    auto local = std::make_shared<LocalAnalytics>();
    // Taken before the move empties local; the service keeps the object alive.
    Analytics& ref = *local;
    runtime.SetService<Analytics>(std::move(local));
    return ref;
}

}  // namespace Engine
