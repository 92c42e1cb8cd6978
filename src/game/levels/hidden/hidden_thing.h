// HiddenThing: something under covers the player moves aside (any object
// with a DragMover) or rubs away (a ScratchSurface). It measures how much of
// its rectangle shows: a grid of points over it, each hidden while an active
// cover's rectangle holds it (or, for a scratch surface, a cell not yet
// cleared). When revealAt of it shows, onRevealed runs, once, and with
// lockUntilRevealed its Button (any Selectable) becomes usable only then, so
// a thing the player has not uncovered cannot be chosen by a lucky tap on a
// corner that peeks out. Checked every frame. revealSound (none by default)
// sounds as it is uncovered, not for a thing that starts uncovered. Main
// thread only.
#pragma once

#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Hidden {

class HiddenThing : public Engine::SceneComponent {
public:
    std::vector<Engine::ObjectRef> covers;
    float revealAt = 0.6f;
    bool lockUntilRevealed = true;
    Engine::SceneEvent onRevealed;
    Engine::AudioClipRef revealSound;

    static void Bind(Engine::ClassBinder<HiddenThing>& b);

    void OnStart() override;
    void OnFrame() override;

    // The share of the rectangle no cover hides, 0 to 1.
    float RevealedFraction() const;
    bool Revealed() const { return _revealed; }

private:
    bool Hidden(Engine::Vector2 point) const;
    void SetUsable(bool usable);

    bool _revealed = false;
    bool _started = false;
};

}  // namespace Resources::Scripts::Levels::Hidden
