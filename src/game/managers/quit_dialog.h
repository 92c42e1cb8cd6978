// QuitDialog: the back key's last stop and the dialog it opens. On the back
// key (Escape on a desktop, the back button on a phone) it closes itself when
// it is open, else lets the in-level menu it sits in close its top panel, and
// when nothing was open it asks whether to quit: "quit" ends the run (the
// progress is in the preferences already, written as it changed), "stay"
// closes the dialog and leaves the level as it was.
//
// Placed by the intro scene and by the in-level menu, above everything they
// draw. The component's object stays active so that it hears the back key;
// `panel` (the dim backdrop with the card) is what opens and closes.
// Main thread only.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Resources::Scripts::Managers {

class QuitDialog : public Engine::SceneComponent, public Engine::IBackHandler {
public:
    Engine::ObjectRef panel;

    static void Bind(Engine::ClassBinder<QuitDialog>& b);

    bool OnBack() override;

    void Open();
    void Stay();
    void Quit();
    bool IsOpen() const;
};

}  // namespace Resources::Scripts::Managers
