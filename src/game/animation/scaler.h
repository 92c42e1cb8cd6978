// Scaler: eases its object's local scale. A normal run grows (or, with a
// negative scalePercent, shrinks) by a percentage of the scale it starts from;
// with bouncingScale, a run started while the object is larger than its resting
// size shrinks it to a fifth of that size and then jumps back to it.
//
// Every run that does not grow ends by multiplying the scale by five, which is
// what restores a bouncing run; a plain shrink gets the same jump (-80 % ends
// where it began, 0 % ends five times larger). The z of the scale becomes 0.
//
// While a run shrinks the object (a panel closing) the object's subtree takes
// no pointer hits, through a canvas group on the object (added when it has
// none): its buttons take no taps, which fall to what lies below.
//
// The resting size is the scale the object has whenever the component is
// enabled; disabling (also by deactivating the object, which stops a run where
// it is) puts that size back. Runs are not arbitrated: two at once both write.
// Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Animation {

class Scaler : public Engine::SceneComponent {
public:
    float scalePercent = 0;
    float transitionTime = 1.0f;
    bool bouncingScale = false;
    Engine::SceneEvent scaleEnded;         // a growing run ended
    Engine::SceneEvent scaleEndedReverse;  // any other run ended, after the jump

    static void Bind(Engine::ClassBinder<Scaler>& b);

    void OnEnable() override;
    void OnDisable() override;

    // Opens a panel (grow) and, on an enlarged bouncing panel, closes it.
    void StartScalingObject();

    Engine::Vector2 InitialScale() const { return _initialScale; }
    bool Closing() const { return _shrinkingRuns > 0; }

private:
    Engine::Routine ScaleObject(Engine::Vector2 startScale, Engine::Vector2 endScale);
    void ShrinkingRunBegins();
    void ShrinkingRunEnds();

    Engine::Vector2 _initialScale;
    int _shrinkingRuns = 0;
    bool _blockedRaycasts = true;  // the canvas group's own setting, put back when the last shrinking run ends
};

}  // namespace Resources::Scripts::Animation
