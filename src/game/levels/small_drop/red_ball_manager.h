// RedBallManager: a red ball dropped on a place that moves on after each
// drop. Each of the first six drops hides the place hit and shows the next
// entry of dropAreas; the ball always returns to its place in the layout. The
// answer is right after exactly six counted drops; later drops only return
// the ball, unless laterDropsCount is set: then a seventh drop on the last
// place counts too (and hides it), so a riddle whose lure is seven can be
// answered wrongly with seven.
// Scene wiring: the ball's DragAndDrop calls RedBallDropped, a control calls
// CheckAnswer. dropAreas needs at least seven entries, entry 0 active.
// Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "game/user_actions/layout_place.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Level86 {

class RedBallManager : public Engine::SceneComponent {
public:
    static constexpr int RequiredDrops = 6;

    Engine::ObjectRef redBall;
    std::vector<Engine::ObjectRef> dropAreas;
    bool laterDropsCount = false;
    Engine::SceneEvent userMadeWrongAnswer;
    Engine::SceneEvent userMadeCorrectAnswer;

    static void Bind(Engine::ClassBinder<RedBallManager>& b);

    void OnStart() override;

    // (dropped ball, place).
    void RedBallDropped(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea);
    // Invokes exactly one of the two answer events; changes nothing.
    void CheckAnswer();

    int TimesDropped() const { return _timesRedBallDropped; }

private:
    UserActions::LayoutPlace _redBallStartPosition;  // the ball's place in the layout on start
    int _timesRedBallDropped = 0;
};

}  // namespace Resources::Scripts::Levels::Level86
