// The analytics stand-in in the web build: no threads there, so the (empty)
// dependency check completes on the calling thread, before Start returns.
#include <memory>

#include "engine/analytics/analytics.h"
#include "engine/scene/runtime.h"

namespace Engine {

void Analytics::Start() {
    CheckDependenciesAsync([this] { SetCollectionEnabled(true); });
}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckDependenciesAsync(std::function<void()> done) {
    if (done) done();
}

void LocalAnalytics::WaitForCheck() {}

Analytics& AnalyticsOf(Runtime& runtime) {
    if (Analytics* analytics = runtime.Service<Analytics>()) return *analytics;
    auto local = std::make_shared<LocalAnalytics>();
    Analytics& ref = *local;
    runtime.SetService<Analytics>(std::move(local));
    return ref;
}

}  // namespace Engine
