// Image: a sprite drawn over the object's rectangle, or a plain rectangle of
// its colour when it has no sprite. A sliced image (sliceBorder > 0) keeps
// corners of that many sprite pixels unscaled and stretches the middle.
#pragma once

#include "engine/assets/assets.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    static void Bind(ClassBinder<Image>& b);

    Image() : Graphic(ComponentKind::Image) {}

    SpriteRef sprite;
    bool preserveAspect = false;  // fit the sprite inside the rectangle, centred
    float sliceBorder = 0;        // 9-patch border in sprite pixels; 0 draws the sprite simply

    bool IsSliced() const { return sliceBorder > 0; }
    void SetSprite(SpriteRef s) { sprite = std::move(s); }
};

}  // namespace Engine
