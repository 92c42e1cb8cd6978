/*
 * On each drop, copies the dragged object's sprite and half turn to the slot, then sends the
 * object back to the layout place recorded on start.
 */
#include "game/levels/small_drop/image_changer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level74 {

void ImageChanger::Bind(Engine::ClassBinder<ImageChanger>& b) {
    b.Field("startingNumbers", &ImageChanger::startingNumbers)
        .Operation("NewItemDroppedOverDropArea", &ImageChanger::NewItemDroppedOverDropArea);
}

// Must run before the first drag, while the items still stand in their places.
void ImageChanger::OnStart() {
    std::vector<UserActions::LayoutPlace> now = UserActions::LayoutPlacesOf(startingNumbers);
    _startingNumbersPositions.insert(_startingNumbersPositions.end(), now.begin(), now.end());
}

void ImageChanger::NewItemDroppedOverDropArea(Engine::SceneObject* objectToDrop, Engine::SceneObject* dropArea) {
    if (!objectToDrop || !dropArea) return;
    auto* from = objectToDrop->GetComponent<Engine::Image>();
    auto* to = dropArea->GetComponent<Engine::Image>();
    if (from && to) {
        to->SetSprite(from->sprite);
        // Set along with the sprite, so a picture of other proportions is not stretched to the
        // slot's shape.
        to->preserveAspect = true;
    } else {
        Engine::Log::Error("ImageChanger on " + Object()->Path() + ": " + objectToDrop->Path() + " and " +
                           dropArea->Path() + " both need an Image; the slot keeps its picture");
    }
    // World angles add up along the parents, so read them within one turn.
    float z = std::fmod(objectToDrop->EulerAngles().z, 360.0f);
    // fmod keeps the sign of its input, so negative angles are lifted into the range from 0 to
    // 360. Both -180 and 540 end up as 180.
    if (z < 0) z += 360.0f;
    // Set on every drop, even without a picture, so an upright item also undoes the half turn left
    // by an earlier one. Tilts about x and y are cleared.
    dropArea->SetEulerAngles({0, 0, z == 180.0f ? 180.0f : 0.0f});
    if (!UserActions::ReturnToPlace(*objectToDrop, startingNumbers, _startingNumbersPositions)) {
        Engine::Log::Error("ImageChanger on " + Object()->Path() + ": " + objectToDrop->Path() +
                           " is not one of startingNumbers; it stays where it was dropped");
    }
}

}  // namespace Resources::Scripts::Levels::Level74
