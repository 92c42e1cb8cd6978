/*
 * Answers the back key and asks before quitting. A back press first closes this dialog if it is
 * open, then offers the press to the menu above it in the object tree, and opens the dialog only
 * when that menu had nothing to close. OnBack returns true on every path, so the press counts as
 * handled.
 */
#include "game/managers/quit_dialog.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/managers/menu_manager.h"

namespace Resources::Scripts::Managers {

void QuitDialog::Bind(Engine::ClassBinder<QuitDialog>& b) {
    b.Field("panel", &QuitDialog::panel);
    b.Operation("Open", &QuitDialog::Open).Operation("Stay", &QuitDialog::Stay).Operation("Quit", &QuitDialog::Quit);
}

bool QuitDialog::OnBack() {
    if (IsOpen()) {
        Stay();
        return true;
    }
    // The menu this dialog belongs to, if any (the intro has none).
    for (Engine::SceneObject* o = Object()->Parent(); o != nullptr; o = o->Parent()) {
        if (auto* menu = o->GetComponent<MenuManager>()) {
            if (menu->CloseTopPanel()) return true;
            // Only the nearest menu is asked; one further up is not tried.
            break;
        }
    }
    Open();
    return true;
}

void QuitDialog::Open() {
    Engine::SceneObject* object = panel.Get();
    if (object == nullptr) {
        Engine::Log::Error("QuitDialog " + Object()->Path() + ": no panel to open; set its \"panel\" field");
        return;
    }
    object->SetActive(true);
}

void QuitDialog::Stay() {
    if (Engine::SceneObject* object = panel.Get()) object->SetActive(false);
}

void QuitDialog::Quit() { Object()->Scene()->GetRuntime().Quit(); }

bool QuitDialog::IsOpen() const {
    const Engine::SceneObject* object = panel.Get();
    // Uses the state in the hierarchy, so a panel under an inactive parent counts as closed.
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace Resources::Scripts::Managers
