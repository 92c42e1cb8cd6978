/*
 * Counts the drops of a ball and uses that count both to pick the next active place and to judge
 * the answer. OnStart has to run before the first drop, since it records the layout place to which
 * RedBallDropped returns the ball. CheckAnswer reads the count and leaves it unchanged, so the
 * check can be repeated.
 */
#include "game/levels/small_drop/red_ball_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level86 {

void RedBallManager::Bind(Engine::ClassBinder<RedBallManager>& b) {
    b.Field("redBall", &RedBallManager::redBall)
        .Field("dropAreas", &RedBallManager::dropAreas)
        .Field("laterDropsCount", &RedBallManager::laterDropsCount)
        .Field("userMadeWrongAnswer", &RedBallManager::userMadeWrongAnswer)
        .Field("userMadeCorrectAnswer", &RedBallManager::userMadeCorrectAnswer)
        .Operation("RedBallDropped", &RedBallManager::RedBallDropped)
        .Operation("CheckAnswer", &RedBallManager::CheckAnswer);
}

void RedBallManager::OnStart() {
    if (Engine::SceneObject* ball = redBall.Get()) _redBallStartPosition = UserActions::LayoutPlace::Of(*ball);
    else Engine::Log::Error("RedBallManager on " + Object()->Path() + ": redBall names no object");
    // Drop six shows entry 6, so a size of 6 is already too small. A short list is logged and play
    // goes on.
    if (dropAreas.size() <= static_cast<std::size_t>(RequiredDrops)) {
        Engine::Log::Error("RedBallManager on " + Object()->Path() + ": dropAreas holds " +
                           std::to_string(dropAreas.size()) + " places, at least 7 are needed");
    }
}

void RedBallManager::RedBallDropped(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea) {
    // Comes before the early return, so that a drop that is not counted still sends the ball back.
    if (objectToDrop) _redBallStartPosition.PutBack(*objectToDrop);
    if (_timesRedBallDropped >= RequiredDrops && !laterDropsCount) return;
    ++_timesRedBallDropped;
    if (dropArea) dropArea->SetActive(false);
    // The new count is the index to show: drop 1 shows entry 1, while drop 7 with seven entries is
    // past the end and shows nothing.
    auto next = static_cast<std::size_t>(_timesRedBallDropped);
    if (next < dropAreas.size()) {
        if (Engine::SceneObject* o = dropAreas[next].Get()) o->SetActive(true);
    }
}

void RedBallManager::CheckAnswer() {
    if (_timesRedBallDropped == RequiredDrops) userMadeCorrectAnswer.Invoke();
    else userMadeWrongAnswer.Invoke();
}

}  // namespace Resources::Scripts::Levels::Level86
