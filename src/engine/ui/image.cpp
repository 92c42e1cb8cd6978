/*
 * Registers an image's sprite, aspect and slice border as bindable fields.
 */
#include "engine/ui/image.h"

namespace Engine {

void Image::Bind(ClassBinder<Image>& b) {
    b.Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("sliceBorder", &Image::sliceBorder);
}

}  // namespace Engine
