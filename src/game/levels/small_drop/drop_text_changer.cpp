#include "game/levels/small_drop/drop_text_changer.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace Resources::Scripts::Levels::Level2 {

void DropTextChanger::Bind(Engine::ClassBinder<DropTextChanger>& b) {
    b.Field("startingNumbers", &DropTextChanger::startingNumbers)
        .Operation("NewItemDroppedOverDropArea", &DropTextChanger::NewItemDroppedOverDropArea);
}

void DropTextChanger::OnStart() {
    std::vector<Engine::Vector3> now = WorldPositions(startingNumbers);
    _startingNumbersPositions.insert(_startingNumbersPositions.end(), now.begin(), now.end());
}

void DropTextChanger::NewItemDroppedOverDropArea(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea) {
    if (!objectToDrop || !dropArea) return;
    auto* from = objectToDrop->GetComponentInChildren<Engine::Text>();
    auto* to = dropArea->GetComponentInChildren<Engine::Text>();
    if (from && to) to->SetText(from->text);
    else Engine::Log::Error("DropTextChanger on " + Object()->Path() + ": " + objectToDrop->Path() + " and " +
                            dropArea->Path() + " both need a text label; the slot keeps its text");
    if (!ReturnToStart(*objectToDrop, startingNumbers, _startingNumbersPositions)) {
        Engine::Log::Error("DropTextChanger on " + Object()->Path() + ": " + objectToDrop->Path() +
                           " is not one of startingNumbers; it stays where it was dropped");
    }
}

std::vector<Engine::Vector3> WorldPositions(const std::vector<Engine::ObjectRef>& items) {
    std::vector<Engine::Vector3> out;
    out.reserve(items.size());
    for (const Engine::ObjectRef& item : items) {
        Engine::SceneObject* o = item.Get();
        out.push_back(o ? o->Position() : Engine::Vector3{});
    }
    return out;
}

bool ReturnToStart(Engine::SceneObject& item, const std::vector<Engine::ObjectRef>& items,
                   const std::vector<Engine::Vector3>& starts) {
    for (std::size_t i = 0; i < items.size() && i < starts.size(); ++i) {
        if (items[i].Get() == &item) {
            item.SetPosition(starts[i]);
            return true;
        }
    }
    return false;
}

}  // namespace Resources::Scripts::Levels::Level2
