#include "game/user_actions/actions_counter.h"

#include <limits>

namespace Resources::Scripts::UserActions {

void ActionsCounter::Bind(Engine::ClassBinder<ActionsCounter>& b) {
    b.Field("numberOfActionsRequired", &ActionsCounter::numberOfActionsRequired)
        .Field("allActionsFinished", &ActionsCounter::allActionsFinished)
        .Operation("UserFinishedAction", &ActionsCounter::UserFinishedAction);
}

void ActionsCounter::UserFinishedAction() {
    // Past the required number the count has no further use; stopping at the
    // top of the range keeps an endless tapper from wrapping it around.
    if (_totalActionsFinished == std::numeric_limits<int>::max()) return;
    ++_totalActionsFinished;
    if (_totalActionsFinished == numberOfActionsRequired) allActionsFinished.Invoke();
}

}  // namespace Resources::Scripts::UserActions
