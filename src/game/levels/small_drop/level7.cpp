/*
 * Counts drops: the first fixes the place and shows one picture there, and a later one shows the
 * other picture and completes the level.
 */
#include "game/levels/small_drop/level7.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Resources::Scripts::Levels::Level7 {

void Level7::Bind(Engine::ClassBinder<Level7>& b) {
    b.Field("dropAreas", &Level7::dropAreas)
        .Field("levelComplete", &Level7::levelComplete)
        .Field("picturesInDropOrder", &Level7::picturesInDropOrder)
        .Operation("NewItemDropped", &Level7::NewItemDropped);
}

void Level7::NewItemDropped(Engine::SceneObject* dropItem, Engine::SceneObject* dropArea) {
    if (!dropItem) return;
    ++_timesDroppedOverDropArea;
    dropItem->SetActive(false);
    if (_timesDroppedOverDropArea == 1) {
        for (const Engine::ObjectRef& area : dropAreas) {
            // If dropArea is null, no area matches it and all of them are hidden.
            if (Engine::SceneObject* o = area.Get(); o && o != dropArea) o->SetActive(false);
        }
        // The condition groups as (in order or first stick) ? 0 : 1. Dropping "SecondStick" first
        // shows child 1 here, and "FirstStick" then shows child 0 below.
        ShowChild(dropArea, picturesInDropOrder || dropItem->Name() == FirstStickName ? 0 : 1);
        return;
    }
    ShowChild(dropArea, picturesInDropOrder || dropItem->Name() == SecondStickName ? 1 : 0);
    // Fires even when the picture was missing and only an error was logged.
    levelComplete.Invoke();
}

void Level7::ShowChild(Engine::SceneObject* dropArea, std::size_t child) {
    Engine::SceneObject* picture = dropArea ? dropArea->GetChild(child) : nullptr;
    if (picture) picture->SetActive(true);
    else Engine::Log::Error("Level7 on " + Object()->Path() + ": the place needs two stick pictures as children 0 and 1");
}

}  // namespace Resources::Scripts::Levels::Level7
