// Level7: "lay two sticks on the same place". The first stick dropped
// picks the place: every other place disappears and the stick's own picture
// (child 0 for "FirstStick", child 1 for "SecondStick") shows there. The
// second drop shows the other stick's picture and is the answer itself.
// With picturesInDropOrder the pictures follow the drops instead: child 0
// for the first item dropped, child 1 for the second (two drops that run
// into one bigger drop, whichever is dropped first).
// Scene wiring: both sticks' DragAndDrop call NewItemDropped. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Level7 {

class Level7 : public Engine::SceneComponent {
public:
    static constexpr const char* FirstStickName = "FirstStick";
    static constexpr const char* SecondStickName = "SecondStick";

    std::vector<Engine::ObjectRef> dropAreas;
    Engine::SceneEvent levelComplete;
    bool picturesInDropOrder = false;

    static void Bind(Engine::ClassBinder<Level7>& b);

    // (dropped stick, place).
    void NewItemDropped(Engine::SceneObject* dropItem, Engine::SceneObject* dropArea);

    int TimesDropped() const { return _timesDroppedOverDropArea; }

private:
    void ShowChild(Engine::SceneObject* dropArea, std::size_t child);

    int _timesDroppedOverDropArea = 0;
};

}  // namespace Resources::Scripts::Levels::Level7
