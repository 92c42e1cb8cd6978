/*
 * Judges the puzzle from a fresh scan of the placeholders and two flags that only ever go from
 * false to true. RotateBall sets one flag; CheckAnswer sets the other when ShowsRequiredSprite
 * fails, then reads both. So a right verdict needs a RotateBall call before the check and no
 * earlier check that met a wrong sprite.
 */
#include "game/user_actions/image_comparator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Resources::Scripts::UserActions {

void ImageComparator::Bind(Engine::ClassBinder<ImageComparator>& b) {
    b.Field("requiredSprites", &ImageComparator::requiredSprites)
        .Field("imagePlaceholders", &ImageComparator::imagePlaceholders)
        .Field("ballToRotate", &ImageComparator::ballToRotate)
        .Field("answerIsWrong", &ImageComparator::answerIsWrong)
        .Field("answerIsCorrect", &ImageComparator::answerIsCorrect)
        .Operation("CheckAnswer", &ImageComparator::CheckAnswer)
        .Operation("RotateBall", &ImageComparator::RotateBall);
}

void ImageComparator::CheckAnswer() {
    for (std::size_t i = 0; i < imagePlaceholders.size(); ++i) {
        // The scan stops at the first mismatch, so a check logs at most one bad placeholder. An
        // empty list has no mismatch, which leaves the verdict to the flags.
        if (!ShowsRequiredSprite(i)) {
            _wrongAnswerDetected = true;
            break;
        }
    }
    if (_wrongAnswerDetected || !_ballRotated) answerIsWrong.Invoke();
    else answerIsCorrect.Invoke();
}

void ImageComparator::RotateBall() {
    // Set before the ball is looked up, so a call that finds no ball still counts for CheckAnswer.
    _ballRotated = true;
    Engine::SceneObject* ball = ballToRotate.Get();
    if (!ball) {
        Engine::Log::Error("ImageComparator on " + Object()->Path() + ": ballToRotate names no object; nothing turns");
        return;
    }
    // Kept within one turn, so two half turns land exactly where the ball began.
    Engine::Vector3 e = ball->LocalEulerAngles();
    // For example, 270 + 180 = 450 comes back as 90.
    e.z = std::fmod(e.z + 180.0f, 360.0f);
    ball->SetLocalEulerAngles(e);
}

bool ImageComparator::ShowsRequiredSprite(std::size_t index) const {
    const Engine::SceneObject* placeholder = imagePlaceholders[index].Get();
    const Engine::Image* image = placeholder ? placeholder->GetComponent<Engine::Image>() : nullptr;
    if (!image) {
        Engine::Log::Error("ImageComparator on " + Object()->Path() + ": image placeholder " + std::to_string(index) +
                           " is missing or has no Image; it counts as a wrong answer");
        return false;
    }
    // Rejected before the search, so an empty entry in requiredSprites cannot match an empty
    // image.
    if (!image->sprite) return false;
    return std::find(requiredSprites.begin(), requiredSprites.end(), image->sprite) != requiredSprites.end();
}

}  // namespace Resources::Scripts::UserActions
