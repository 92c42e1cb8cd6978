/*
 * Turns a direction and a distance into an end position and eases the object towards it.
 * StartMovingObject reads the position, adds Displacement and starts MoveObject, which passes each
 * eased value to SetPosition.
 */
#include "game/animation/mover.h"

#include "engine/scene/scene_object.h"
#include "game/animation/smooth_step_run.h"

namespace Animation {

void Mover::Bind(Engine::ClassBinder<Mover>& b) {
    b.Field("moveDirection", &Mover::moveDirection)
        .Field("distanceToMove", &Mover::distanceToMove)
        .Field("transitionTime", &Mover::transitionTime)
        .Operation("StartMovingObject", &Mover::StartMovingObject);
}

// Diagonals move the full distance on both axes: 3 with XNegativePositiveY gives (-3, 3), a path
// about 4.24 long.
Engine::Vector2 Mover::Displacement(MoveDirection direction, float distance) {
    switch (direction) {
        case MoveDirection::X: return {distance, 0};
        case MoveDirection::Y: return {0, distance};
        case MoveDirection::XPositiveYPositive: return {distance, distance};
        case MoveDirection::XNegativePositiveY: return {-distance, distance};
        case MoveDirection::XNegativeYNegative: return {-distance, -distance};
    }
    return {0, 0};
}

void Mover::StartMovingObject() {
    // Both ends are fixed here, so a call during a run measures from wherever the object is then.
    Engine::Vector2 position = Object()->Position().XY();
    StartRoutine(MoveObject(position, position + Displacement(moveDirection, distanceToMove)));
}

Engine::Routine Mover::MoveObject(Engine::Vector2 startPosition, Engine::Vector2 endPosition) {
    co_await SmoothStepRun(startPosition, endPosition, transitionTime, [this](Engine::Vector2 v) {
        Object()->SetPosition({v.x, v.y, 0});
    }, "Mover on " + Object()->Path());
}

}  // namespace Animation
