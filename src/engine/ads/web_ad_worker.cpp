// The test ad network's worker in the web build: a page without cross-origin
// isolation has no threads, so a batch runs on the calling (main) thread. The
// results still reach the game only through Runtime::Post, in the same frame
// as on the desktop, so a run replays the same way.
#include "engine/ads/ad_worker.h"

namespace Engine {

AdWorker::AdWorker() = default;

AdWorker::~AdWorker() { _stop = true; }

void AdWorker::RunBatch(std::vector<std::function<void()>> jobs) {
    _busy = true;
    for (auto& job : jobs) job();
    _busy = false;
}

void AdWorker::Loop() {}

}  // namespace Engine
