// The typed events that carry scene objects or pointer events to the
// listeners scene data connects. Each is a SceneEventT of its own type, so a
// field says what it reports; a data listener takes the event's arguments in
// order, or nothing. Pointer events pass as Engine::PointerEventData*, the
// platform's own event, unchanged, valid only during the call.
// Main thread only, like every event.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_event.h"

namespace Engine {
class SceneObject;
}

namespace Resources::Scripts::UserActions {

// (dropped item, drop area): an item released over one of its drop areas.
class CompleteWithDataEvent : public Engine::SceneEventT<Engine::SceneObject*, Engine::SceneObject*> {};

// (dropped item): an item released anywhere but over a drop area.
class WrongWithDataEvent : public Engine::SceneEventT<Engine::SceneObject*> {};

}  // namespace Resources::Scripts::UserActions

namespace Resources::Scripts::Levels::Level85 {

// (picked figure): a chess figure the player picked.
class ActionCompleteWithDataEvent : public Engine::SceneEventT<Engine::SceneObject*> {};

}  // namespace Resources::Scripts::Levels::Level85

namespace AnswerDetection::UserGestureDetection {

// (pointer event): a gesture on an object, as the pointer input delivered it.
class UserGestureComplete : public Engine::SceneEventT<Engine::PointerEventData*> {};

}  // namespace AnswerDetection::UserGestureDetection

// Scene data reads the typed events as listener lists, like their base type.
namespace Engine {
template <>
struct FieldCodec<Resources::Scripts::UserActions::CompleteWithDataEvent>
    : FieldCodec<SceneEventT<SceneObject*, SceneObject*>> {};
template <>
struct FieldCodec<Resources::Scripts::UserActions::WrongWithDataEvent> : FieldCodec<SceneEventT<SceneObject*>> {};
template <>
struct FieldCodec<Resources::Scripts::Levels::Level85::ActionCompleteWithDataEvent>
    : FieldCodec<SceneEventT<SceneObject*>> {};
template <>
struct FieldCodec<AnswerDetection::UserGestureDetection::UserGestureComplete>
    : FieldCodec<SceneEventT<PointerEventData*>> {};
}  // namespace Engine
