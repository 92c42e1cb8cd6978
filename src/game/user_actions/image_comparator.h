// ImageComparator: the answer is right when every placeholder's image shows
// one of requiredSprites (by asset identity; order, repeats and unused
// required sprites do not matter) and the ball has been turned over at least
// once. Both findings stick for the life of the scene: RotateBall's flag is
// never cleared, and once a check has seen a wrong sprite every later check
// reports answerIsWrong, even after the placeholders are corrected.
// A placeholder that is missing or has no Image, or whose image shows no
// sprite, shows no required sprite: it is logged (when missing) and wrong.
// Main thread only.
#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::UserActions {

class ImageComparator : public Engine::SceneComponent {
public:
    std::vector<Engine::SpriteRef> requiredSprites;
    std::vector<Engine::ObjectRef> imagePlaceholders;
    Engine::ObjectRef ballToRotate;
    Engine::SceneEvent answerIsWrong;
    Engine::SceneEvent answerIsCorrect;

    static void Bind(Engine::ClassBinder<ImageComparator>& b);

    // Invokes exactly one of answerIsCorrect and answerIsWrong.
    void CheckAnswer();
    // Turns the ball 180 degrees about its own z axis; every call turns it again.
    void RotateBall();

    bool BallRotated() const { return _ballRotated; }
    bool WrongAnswerDetected() const { return _wrongAnswerDetected; }

private:
    bool ShowsRequiredSprite(std::size_t index) const;

    bool _ballRotated = false;
    bool _wrongAnswerDetected = false;
};

}  // namespace Resources::Scripts::UserActions
