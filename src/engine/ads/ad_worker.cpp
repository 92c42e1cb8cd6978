/*
 * RunBatch and Loop pass one batch at a time between the calling thread and the worker: _busy goes
 * up with the jobs under _mutex and comes down after the last job.
 */
#include "engine/ads/ad_worker.h"

namespace Engine {

AdWorker::AdWorker() : _thread([this] { Loop(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
}

void AdWorker::RunBatch(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
    std::unique_lock lock(_mutex);
    _jobs = std::move(jobs);
    _busy = true;
    _wake.notify_one();
    _done.wait(lock, [this] { return !_busy; });
}

void AdWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // The flags are tested before sleeping, so a wake sent earlier isn't lost.
        _wake.wait(lock, [this] { return _stop || _busy; });
        if (_stop) return;
        std::vector<std::function<void()>> jobs = std::move(_jobs);
        _jobs.clear();
        lock.unlock();
        for (auto& job : jobs) job();
        lock.lock();
        _busy = false;
        _done.notify_one();
    }
}

}  // namespace Engine
