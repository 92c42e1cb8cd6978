/*
 * Supplies the stateless steps of a card game: load the faces, shuffle them, collect the buttons,
 * and turn a clicked card's name into an index. That index links two separate lists, the buttons
 * in look-up order and the shuffled faces, so names and look-up order have to agree. Bad scene
 * data is logged and answered with an empty list, a false or a skipped object, which callers have
 * to expect.
 */
#include "game/levels/memory_cards/card_deck.h"

#include <charconv>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/assets/assets.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Resources::Scripts::Levels::Level1 {

std::vector<Engine::SpriteRef> LoadCardFaces(const Engine::SceneComponent& owner, const std::string& folder) {
    std::vector<Engine::SpriteRef> faces;
    if (Engine::Assets* assets = owner.Object()->Scene()->GetRuntime().GetAssets()) {
        faces = assets->LoadAllSprites(folder);
    }
    // Five pictures are the fewest that pass, leaving four faces. Without an asset store the list
    // is still empty and ends here too.
    if (static_cast<int>(faces.size()) <= DroppedFaceIndex) {
        Engine::Log::Error(owner.TypeName() + " on " + owner.Object()->Path() + ": the folder " + folder + " holds " +
                           std::to_string(faces.size()) + " pictures; it needs more than " +
                           std::to_string(DroppedFaceIndex) + " to deal any cards");
        faces.clear();
        return faces;
    }
    faces.erase(faces.begin() + DroppedFaceIndex);
    return faces;
}

void ShuffleFaces(std::vector<Engine::SpriteRef>& faces) {
    const int count = static_cast<int>(faces.size());
    // The draw may pick i itself, which leaves the entry in place. With three entries there are 27
    // equally likely draw sequences for 6 orders, so the orders cannot come out even. An empty
    // list skips the loop and draws nothing.
    for (int i = 0; i < count; ++i) {
        int r = Engine::Random::Range(0, count);
        std::swap(faces[static_cast<std::size_t>(i)], faces[static_cast<std::size_t>(r)]);
    }
}

bool ReadCardNumber(const Engine::SceneObject& card, int& number) {
    const std::string& name = card.Name();
    const char* end = name.data() + name.size();
    auto [last, error] = std::from_chars(name.data(), end, number);
    // The whole name has to be digits: "12a" stops before the end and "-3" parses but is negative.
    // The number may already have been written when this returns false, so callers must not use it
    // then.
    if (name.empty() || error != std::errc() || last != end || number < 0) {
        Engine::Log::Error("card " + card.Path() + ": its name must be its position as a decimal number; the click is ignored");
        return false;
    }
    return true;
}

void FindCards(const Engine::SceneComponent& owner, std::vector<Engine::Ref<Engine::Button>>& buttons) {
    for (Engine::SceneObject* card : owner.Object()->Scene()->FindAllWithTag(CardTag)) {
        auto* button = card->GetComponent<Engine::Button>();
        if (!button) {
            Engine::Log::Error(owner.TypeName() + ": " + card->Path() + " is tagged " + CardTag +
                               " but has no Button; it is no card");
            continue;
        }
        // The handle comes from the component's own shared pointer; wrapping the raw pointer anew
        // would create a second owner.
        buttons.emplace_back(std::static_pointer_cast<Engine::Button>(button->shared_from_this()));
    }
}

void CardSpritesToShow(const Engine::SceneComponent& owner, const std::string& folder, const Engine::SpriteRef& back,
                       const Engine::SceneObject* also, std::vector<Engine::ShowableSprite>& out) {
    Engine::Assets* assets = owner.Object()->Scene()->GetRuntime().GetAssets();
    if (!assets) return;
    // The whole folder, not the deal: which faces come is the shuffle's.
    const std::vector<Engine::SpriteRef> faces = assets->LoadAllSprites(folder);
    std::vector<const Engine::SceneObject*> cards;
    owner.Object()->Scene()->ForEachObject([&](Engine::SceneObject& object) {
        if (object.Tag() == CardTag) cards.push_back(&object);
    });
    // Every card is paired with every face: 17 tagged objects, 8 faces and a back give 17 * 9 =
    // 153 entries.
    for (const Engine::SceneObject* card : cards) {
        for (const auto& face : faces) out.push_back({face, card});
        if (back) out.push_back({back, card});
    }
    if (also) {
        for (const auto& face : faces) out.push_back({face, also});
    }
}

std::string FaceName(const Engine::SpriteRef& face) { return face ? face->Name() : std::string(); }

}  // namespace Resources::Scripts::Levels::Level1
