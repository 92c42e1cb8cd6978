/*
 * Keeps a running count of dropped dots and redraws a die face step by step from the face before
 * it. A drop raises the count, ShowDots shifts or adds dots for that count through MoveDot and
 * PlaceNew, and the dragged object is then sent back to the place recorded in OnStart. The count
 * lives in a public field that DominoManager reads when it judges the tile.
 */
#include "game/levels/table_and_domino/domino_number_generator.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/user_actions/layout_place.h"

namespace Resources::Scripts::Levels::Level89 {

void DominoNumberGenerator::Bind(Engine::ClassBinder<DominoNumberGenerator>& b) {
    b.Field("elementsToPlace", &DominoNumberGenerator::elementsToPlace)
        .Field("questionMarkImage", &DominoNumberGenerator::questionMarkImage)
        .Field("formingDots", &DominoNumberGenerator::formingDots)
        .Field("timesDotDropped", &DominoNumberGenerator::timesDotDropped)
        .Operation("NewItemDropped", &DominoNumberGenerator::NewItemDropped);
}

void DominoNumberGenerator::OnStart() {
    // A wrong size is logged but does not stop the component: Place checks the range at each
    // access.
    if (formingDots.size() != DotPlaces) {
        Engine::Log::Error("DominoNumberGenerator on " + Object()->Path() + ": formingDots holds " +
                           std::to_string(formingDots.size()) + " images, expected 9 (three columns of three)");
    }
    _elementsToPlaceStartPositions = UserActions::LayoutPlacesOf(elementsToPlace);
}

void DominoNumberGenerator::NewItemDropped(Engine::SceneObject* droppedObject, Engine::SceneObject*) {
    if (!droppedObject) return;
    // Counted before the object is looked up in elementsToPlace, so an object missing from that
    // list still adds a dot and changes the face.
    ++timesDotDropped;
    auto* image = droppedObject->GetComponent<Engine::Image>();
    ShowDots(timesDotDropped, image ? image->sprite : nullptr);

    if (UserActions::ReturnToPlace(*droppedObject, elementsToPlace, _elementsToPlaceStartPositions)) return;
    Engine::Log::Error("DominoNumberGenerator on " + Object()->Path() + ": " + droppedObject->Path() +
                       " is not one of elementsToPlace; it stays where it was dropped");
}

// The places form three columns: 0 1 2 down the left, 3 4 5 up the right
// and 6 7 8 down the middle, so 7 is the centre and 2 7 5 a diagonal:
//     0 6 5
//     1 7 4
//     2 8 3
// Each count moves the dots already shown so the face reads like a die's.
void DominoNumberGenerator::ShowDots(int count, const Engine::SpriteRef& newDot) {
    // Each case builds on the face left by the count before it, so counts must arrive one at a
    // time. The places shown are 7; then 6 8; then 2 5 7; then 0 2 3 5; then those four and 7;
    // then 0 to 5.
    switch (count) {
        case 1:
            if (Engine::SceneObject* mark = questionMarkImage.Get()) mark->SetActive(false);
            PlaceNew(7, newDot);
            break;
        case 2:
            // The first dot leaves the centre for the bottom so that the two stand one above the
            // other.
            MoveDot(8, 7);
            PlaceNew(6, newDot);
            break;
        case 3:
            MoveDot(2, 6);
            MoveDot(5, 8);
            PlaceNew(7, newDot);
            break;
        case 4:
            // The centre dot fills the corner at 0, and the new dot takes the last free corner, 3.
            MoveDot(0, 7);
            PlaceNew(3, newDot);
            break;
        case 5:
            PlaceNew(7, newDot);
            break;
        case 6:
            MoveDot(1, 7);
            PlaceNew(4, newDot);
            break;
        default:
            break;  // seven and more: the face stays a six
    }
}

void DominoNumberGenerator::MoveDot(int to, int from) {
    Engine::Image* target = Place(to);
    Engine::Image* source = Place(from);
    // Both places are resolved before either changes, so a missing image can't leave a dot half
    // moved.
    if (!target || !source) return;
    target->SetSprite(source->sprite);
    target->Object()->SetActive(true);
    // Hiding comes last, so `to` and `from` must differ or the dot would vanish.
    source->Object()->SetActive(false);
}

void DominoNumberGenerator::PlaceNew(int to, const Engine::SpriteRef& look) {
    Engine::Image* target = Place(to);
    if (!target) return;
    target->SetSprite(look);
    target->Object()->SetActive(true);
}

Engine::Image* DominoNumberGenerator::Place(int index) const {
    // Returns null without a log here, as OnStart has already reported a list of the wrong size;
    // an entry that names no image is logged below.
    if (index < 0 || static_cast<std::size_t>(index) >= formingDots.size()) return nullptr;
    Engine::Image* image = formingDots[static_cast<std::size_t>(index)].Get();
    if (!image) Engine::Log::Error("DominoNumberGenerator on " + Object()->Path() + ": dot place " +
                                   std::to_string(index) + " names no image");
    return image;
}

}  // namespace Resources::Scripts::Levels::Level89
