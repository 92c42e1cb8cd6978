#include "game/animation/scaler.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "game/animation/smooth_step_run.h"

namespace Resources::Scripts::Animation {

namespace {
// The bouncing run's low point is a fifth of the resting size, and every
// non-growing run ends with the matching jump back up.
constexpr float BounceFactor = 5.0f;
}  // namespace

void Scaler::Bind(Engine::ClassBinder<Scaler>& b) {
    b.Field("scalePercent", &Scaler::scalePercent)
        .Field("transitionTime", &Scaler::transitionTime)
        .Field("bouncingScale", &Scaler::bouncingScale)
        .Field("scaleEnded", &Scaler::scaleEnded)
        .Field("scaleEndedReverse", &Scaler::scaleEndedReverse)
        .Operation("StartScalingObject", &Scaler::StartScalingObject);
}

void Scaler::OnEnable() { _initialScale = Object()->LocalScale().XY(); }

void Scaler::OnDisable() {
    // A deactivation stops the runs where they are: the taps come back with the resting size.
    if (_shrinkingRuns > 0) {
        _shrinkingRuns = 1;
        ShrinkingRunEnds();
    }
    Object()->SetLocalScale({_initialScale.x, _initialScale.y, 0});
}

void Scaler::ShrinkingRunBegins() {
    if (_shrinkingRuns++ > 0) return;
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = Object()->AddComponent<Engine::CanvasGroup>();
    _blockedRaycasts = group->blocksRaycasts;
    group->SetBlocksRaycasts(false);
}

void Scaler::ShrinkingRunEnds() {
    if (_shrinkingRuns == 0 || --_shrinkingRuns > 0) return;
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->SetBlocksRaycasts(_blockedRaycasts);
}

void Scaler::StartScalingObject() {
    Engine::Vector2 current = Object()->LocalScale().XY();
    Engine::Vector2 end;
    // Strictly larger: a bouncing panel at exactly its resting size still grows.
    if (bouncingScale && current.Length() > _initialScale.Length()) {
        end = {_initialScale.x / BounceFactor, _initialScale.y / BounceFactor};
    } else {
        end = current + current * (scalePercent / 100.0f);
    }
    StartRoutine(ScaleObject(current, end));
}

Engine::Routine Scaler::ScaleObject(Engine::Vector2 startScale, Engine::Vector2 endScale) {
    const bool shrinking = endScale.Length() < startScale.Length();
    if (shrinking) ShrinkingRunBegins();
    co_await ::Animation::SmoothStepRun(startScale, endScale, transitionTime, [this](Engine::Vector2 v) {
        Object()->SetLocalScale({v.x, v.y, 0});
    }, "Scaler on " + Object()->Path());
    if (shrinking) ShrinkingRunEnds();
    if (startScale.Length() < endScale.Length()) {
        scaleEnded.Invoke();
    } else {
        Object()->SetLocalScale(Object()->LocalScale() * BounceFactor);
        scaleEndedReverse.Invoke();
    }
}

}  // namespace Resources::Scripts::Animation
