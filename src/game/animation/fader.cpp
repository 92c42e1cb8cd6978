/*
 * Runs at most one fade at a time on the object's canvas group; a _fade of 0 means none is
 * running.
 */
#include "game/animation/fader.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "game/animation/smooth_step_run.h"

namespace Resources::Scripts::Animation {

void Fader::Bind(Engine::ClassBinder<Fader>& b) {
    b.Field("fadeTime", &Fader::fadeTime).Operation("FadeOut", &Fader::FadeOut).Operation("StopFade", &Fader::StopFade);
}

void Fader::OnEnable() { _restingAlpha = Group().alpha; }

void Fader::OnDisable() {
    // A deactivation mid-fade stops it for good: the next showing starts opaque.
    _fade = 0;
    // Must happen before the next OnEnable, which would otherwise record the faded alpha as the
    // resting one.
    Group().SetAlpha(_restingAlpha);
}

void Fader::FadeOut() {
    // A second call leaves the running fade alone instead of restarting it.
    if (_fade != 0 || !Object()->ActiveInHierarchy()) return;
    _fade = StartRoutine(Fade(Group().alpha));
}

void Fader::StopFade() {
    if (_fade != 0) StopRoutine(_fade);
    _fade = 0;
    Group().SetAlpha(_restingAlpha);
}

Engine::Routine Fader::Fade(float from) {
    co_await ::Animation::SmoothStepRun({from, 0}, {0, 0}, fadeTime, [this](Engine::Vector2 v) {
        Group().SetAlpha(v.x);
    }, "Fader on " + Object()->Path());
    _fade = 0;
    Object()->SetActive(false);  // OnDisable puts the resting alpha back
}

// Adds the group on first use, normally from OnEnable, so the resting alpha is then the new
// group's own.
Engine::CanvasGroup& Fader::Group() {
    auto* group = GetComponent<Engine::CanvasGroup>();
    return group ? *group : *Object()->AddComponent<Engine::CanvasGroup>();
}

}  // namespace Resources::Scripts::Animation
