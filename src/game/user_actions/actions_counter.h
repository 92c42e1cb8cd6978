// ActionsCounter: counts the actions a level reports (UserFinishedAction from
// buttons or other components' events) and invokes allActionsFinished on the
// call that reaches numberOfActionsRequired exactly. The count is never reset:
// calls beyond it count on silently, and a required number of 0 or below is
// never reached. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::UserActions {

class ActionsCounter : public Engine::SceneComponent {
public:
    int numberOfActionsRequired = 0;
    Engine::SceneEvent allActionsFinished;

    static void Bind(Engine::ClassBinder<ActionsCounter>& b);

    void UserFinishedAction();

    int TotalActionsFinished() const { return _totalActionsFinished; }

private:
    int _totalActionsFinished = 0;
};

}  // namespace Resources::Scripts::UserActions
