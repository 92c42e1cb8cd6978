/*
 * Plays a list of sprites by starting one timed routine per sprite up front. The routine holding
 * the last position ends the cycle, by starting another or by firing the finish event.
 */
#include "game/animation/frame_sequencer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Animation {

void FrameSequencer::Bind(Engine::ClassBinder<FrameSequencer>& b) {
    b.Field("objectSprites", &FrameSequencer::objectSprites)
        .Field("frameDelay", &FrameSequencer::frameDelay)
        .Field("endlessAnimation", &FrameSequencer::endlessAnimation)
        .Field("animationFinished", &FrameSequencer::animationFinished)
        .Operation("StartFrameAnimation", &FrameSequencer::StartFrameAnimation);
}

// The first enabling comes before OnStart looks the image up; that is fine,
// since even frame 0 waits for the next frame, which runs the starts first.
void FrameSequencer::OnEnable() { StartFrameAnimation(); }

void FrameSequencer::OnStart() {
    _gameObjectImage = GetComponent<Engine::Image>();
    if (!_gameObjectImage) {
        Engine::Log::Error("FrameSequencer on " + Object()->Path() +
                           " finds no Image on its object; add one, or its frames are shown nowhere");
    }
}

void FrameSequencer::StartFrameAnimation() {
    float total = 0;
    // Three sprites at a delay of 0.5 wait 0, 0.5 and 1 second. An empty list starts no routine,
    // so animationFinished does not fire.
    for (std::size_t i = 0; i < objectSprites.size(); ++i) {
        StartRoutine(ChangeImageSprite(objectSprites[i], total, i + 1 == objectSprites.size()));
        total += frameDelay;
    }
}

Engine::Routine FrameSequencer::ChangeImageSprite(Engine::SpriteRef sprite, float totalFrameDelay,
                                                  bool isItFinalFrame) {
    // The sprite and its delay are parameters held by the routine, so editing the list or
    // frameDelay does not alter frames already pending.
    co_await Engine::WaitForSeconds(totalFrameDelay);
    // Without an image the timing still runs and the finish event still fires.
    if (_gameObjectImage) _gameObjectImage->SetSprite(std::move(sprite));
    if (!isItFinalFrame) co_return;
    // Read at the end of the cycle, so clearing it midway lets the current cycle finish and then
    // fire the event.
    if (endlessAnimation) {
        StartFrameAnimation();
    } else {
        animationFinished.Invoke();
    }
}

}  // namespace Animation
