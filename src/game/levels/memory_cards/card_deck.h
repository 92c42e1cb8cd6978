// The pieces both card games share: the default face folder, the card tag, reading a
// card's position from its name, and the shuffle. A card is a button tagged
// PuzzleButton whose name is its position in decimal; the tag look-up lists
// cards in creation order, which AddButtons makes the order of their names.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_component.h"

namespace Engine {
class Button;
class SceneComponent;
class SceneObject;
}

namespace Resources::Scripts::Levels::Level1 {

// The folder the games deal from unless a scene sets facesFolder.
inline constexpr const char* FacesFolder = "Graphics/Textures/Levels/Level1/Fruits";
inline constexpr const char* CardTag = "PuzzleButton";
// The folder's fifth picture is never dealt.
inline constexpr int DroppedFaceIndex = 4;

// Every sprite of `folder` (a sprite folder such as "levels/dice") in the
// asset store's order, less the one at DroppedFaceIndex. `owner` names the
// component in the error line when the folder has too few pictures.
std::vector<Engine::SpriteRef> LoadCardFaces(const Engine::SceneComponent& owner, const std::string& folder);

// For i from 0 while i < count: swap entry i with a uniformly drawn entry of
// the whole list. Not uniform over all orders; that is the deal players know.
void ShuffleFaces(std::vector<Engine::SpriteRef>& faces);

// The card's position read from its name; false (and a logged line) when the
// name is no decimal number.
bool ReadCardNumber(const Engine::SceneObject& card, int& number);

// The buttons of the active tagged cards, in look-up order; a tagged object
// without a Button is logged and left out.
void FindCards(const Engine::SceneComponent& owner, std::vector<Engine::Ref<Engine::Button>>& buttons);

// What a card game may show that its scene data does not name: every picture
// of `folder` and `back` on each card (the tagged objects, the template too),
// and the pictures on `also` when set. Reads the asset store only.
void CardSpritesToShow(const Engine::SceneComponent& owner, const std::string& folder, const Engine::SpriteRef& back,
                       const Engine::SceneObject* also, std::vector<Engine::ShowableSprite>& out);

// The name the games compare faces by; "" for no sprite.
std::string FaceName(const Engine::SpriteRef& face);

}  // namespace Resources::Scripts::Levels::Level1
