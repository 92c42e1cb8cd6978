/*
 * Samples a grid of points over the object's rectangle each frame until enough of them are free of
 * covers, then unlocks the object and reports it once. OnStart locks first and runs the same check
 * itself, so a thing already uncovered is usable at once. The result is latched: covering the
 * thing again does not lock it.
 */
#include "game/levels/hidden/hidden_thing.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "game/levels/hidden/scratch_surface.h"
#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Levels::Hidden {
namespace {

constexpr int Samples = 10;  // points a side

}  // namespace

void HiddenThing::Bind(Engine::ClassBinder<HiddenThing>& b) {
    b.Field("covers", &HiddenThing::covers)
        .Field("revealAt", &HiddenThing::revealAt)
        .Field("lockUntilRevealed", &HiddenThing::lockUntilRevealed)
        .Field("onRevealed", &HiddenThing::onRevealed)
        .Field("revealSound", &HiddenThing::revealSound);
}

void HiddenThing::OnStart() {
    if (lockUntilRevealed) SetUsable(false);
    OnFrame();
    // Set after the first check, which keeps revealSound quiet for a thing that starts uncovered.
    _started = true;
}

void HiddenThing::OnFrame() {
    if (_revealed || RevealedFraction() < revealAt) return;
    // Latched before the event, so the reveal cannot run twice.
    _revealed = true;
    if (lockUntilRevealed) SetUsable(true);
    if (_started && revealSound && Managers::AudioManager::Instance) Managers::AudioManager::Instance->PlayAudioClip(revealSound);
    onRevealed.Invoke();
}

void HiddenThing::SetUsable(bool usable) {
    for (Engine::Selectable* s : Object()->GetComponents<Engine::Selectable>()) s->SetInteractable(usable);
}

bool HiddenThing::Hidden(Engine::Vector2 point) const {
    for (const Engine::ObjectRef& ref : covers) {
        const Engine::SceneObject* cover = ref.Get();
        if (!cover || !cover->ActiveInHierarchy()) continue;
        // A scratch surface must answer by cell: its rectangle still holds the point after the
        // cell there is rubbed away.
        if (const auto* surface = cover->GetComponent<ScratchSurface>()) {
            if (surface->CoversPoint(point)) return true;
        } else if (cover->ContainsWorldPoint(point)) {
            return true;
        }
    }
    return false;
}

float HiddenThing::RevealedFraction() const {
    Engine::Vector2 min, max;
    Object()->WorldRect(min, max);
    int shown = 0;
    for (int i = 0; i < Samples; ++i) {
        for (int j = 0; j < Samples; ++j) {
            // Points sit at the middle of their grid squares: a width of 100 is sampled at 5, 15
            // and so on to 95. One point is a hundredth of the result, so a revealAt of 0.6 needs
            // 60 of them.
            const Engine::Vector2 p{min.x + (max.x - min.x) * (static_cast<float>(i) + 0.5f) / Samples,
                                    min.y + (max.y - min.y) * (static_cast<float>(j) + 0.5f) / Samples};
            if (!Hidden(p)) ++shown;
        }
    }
    return static_cast<float>(shown) / (Samples * Samples);
}

}  // namespace Resources::Scripts::Levels::Hidden
