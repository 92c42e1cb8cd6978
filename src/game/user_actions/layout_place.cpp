/*
 * Records where items stand and restores them by list index: LayoutPlacesOf stores one LayoutPlace
 * per reference, and ReturnToPlace finds the item in the same list and applies the place at that
 * index, so the list must keep its order between the two calls.
 */
#include "game/user_actions/layout_place.h"

#include "engine/scene/scene_object.h"

namespace Resources::Scripts::UserActions {

LayoutPlace LayoutPlace::Of(const Engine::SceneObject& object) {
    return {object.HasRect(), object.Rect().anchoredPosition, object.LocalPosition()};
}

void LayoutPlace::PutBack(Engine::SceneObject& object) const {
    // An object that had a rect when recorded but has none now falls back to its local position.
    if (rect && object.HasRect()) {
        object.Rect().anchoredPosition = anchoredPosition;
        Engine::Vector3 now = object.LocalPosition();  // the layout's x and y, with the stored z
        object.SetLocalPosition({now.x, now.y, localPosition.z});
    } else {
        object.SetLocalPosition(localPosition);
    }
}

std::vector<LayoutPlace> LayoutPlacesOf(const std::vector<Engine::ObjectRef>& items) {
    std::vector<LayoutPlace> out;
    out.reserve(items.size());
    for (const Engine::ObjectRef& item : items) {
        const Engine::SceneObject* o = item.Get();
        // An empty reference still takes a slot, which keeps the indexes of places and items
        // aligned.
        out.push_back(o ? LayoutPlace::Of(*o) : LayoutPlace{});
    }
    return out;
}

bool ReturnToPlace(Engine::SceneObject& item, const std::vector<Engine::ObjectRef>& items,
                   const std::vector<LayoutPlace>& places) {
    // Both bounds matter: an item beyond the end of places has nothing stored and yields false.
    for (std::size_t i = 0; i < items.size() && i < places.size(); ++i) {
        if (items[i].Get() == &item) {
            places[i].PutBack(item);
            return true;
        }
    }
    return false;
}

}  // namespace Resources::Scripts::UserActions
