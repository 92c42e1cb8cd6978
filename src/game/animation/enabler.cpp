/*
 * Passes the component's enable callback on to a scene event.
 */
#include "game/animation/enabler.h"

void Enabler::Bind(Engine::ClassBinder<Enabler>& b) { b.Field("gameObjectEnabled", &Enabler::gameObjectEnabled); }

void Enabler::OnEnable() { gameObjectEnabled.Invoke(); }
