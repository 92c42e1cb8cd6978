#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"

namespace Engine {

void CanvasGroup::Bind(ClassBinder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha)
        .Operation("SetInteractable", &CanvasGroup::SetInteractable)
        .Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

namespace {
template <typename Fn>
void ForEachGroupOn(const SceneObject& object, Fn&& fn) {
    for (const auto& c : object.Components()) {
        if (c->Kind() == ComponentKind::CanvasGroup && c->IsActiveAndEnabled()) fn(static_cast<const CanvasGroup&>(*c));
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    // Multiplied from the root down, in the order the drawing's walk multiplies
    // them, so that both give the same alpha to the last bit.
    thread_local std::vector<const SceneObject*> chain;
    chain.clear();
    for (const SceneObject* o = &object; o; o = o->Parent()) chain.push_back(o);
    float a = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        ForEachGroupOn(**it, [&](const CanvasGroup& g) { a *= g.alpha; });
    }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const SceneObject& object) {
    bool ok = true;
    for (const SceneObject* o = &object; o && ok; o = o->Parent()) {
        ForEachGroupOn(*o, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    }
    return ok;
}

void CanvasGroup::SetInteractable(bool on) {
    interactable = on;
    if (IsActiveAndEnabled() && _tinted != on) TintBelow();
}

void CanvasGroup::OnEnable() {
    _tinted = interactable;
    if (!interactable) TintBelow();
}

void CanvasGroup::OnDisable() {
    // Not counted any more: the controls below lose what this group took away.
    if (!_tinted) TintBelow();
}

void CanvasGroup::OnFrame() {
    // The field may have been written directly: the controls below learn it here.
    if (interactable != _tinted) TintBelow();
}

void CanvasGroup::TintBelow() {
    _tinted = interactable;
    if (!Object()) return;
    std::vector<const SceneObject*> stack{Object()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->Components()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->IsDestroyed()) s->UpdateTint();
        }
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
}

}  // namespace Engine
