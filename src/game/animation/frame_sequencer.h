// FrameSequencer: shows objectSprites one after another on the Image of its
// own object, frame k being due k * frameDelay seconds after the start (frame 0
// in the next frame). It starts over from the first frame every time it is
// enabled. After the last frame it either starts the next cycle at once (so
// the last frame is on screen for one frame) or invokes animationFinished.
//
// Every frame is its own timed routine, all started together; deactivating
// the object drops the pending ones. Only the last position of the list counts
// as the last frame, even if its sprite also occurs earlier. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"

namespace Engine {
class Image;
}

namespace Animation {

class FrameSequencer : public Engine::SceneComponent {
public:
    std::vector<Engine::SpriteRef> objectSprites;
    float frameDelay = 1.0f;
    bool endlessAnimation = false;
    Engine::SceneEvent animationFinished;

    static void Bind(Engine::ClassBinder<FrameSequencer>& b);

    void OnEnable() override;
    void OnStart() override;

    void StartFrameAnimation();

private:
    Engine::Routine ChangeImageSprite(Engine::SpriteRef sprite, float totalFrameDelay, bool isItFinalFrame);

    Engine::Image* _gameObjectImage = nullptr;
};

}  // namespace Animation
