/*
 * Finds clipping rectangles by climbing from an object's parent to the root and narrowing the
 * result at each active mask; RaycastAll does not call this but keeps its own clip.
 */
#include "engine/ui/mask.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace Engine {

void Mask::Bind(ClassBinder<Mask>& b) { b.Field("showMaskGraphic", &Mask::showMaskGraphic); }

bool Mask::IsMask(const SceneObject& object) {
    if (!object.HasRect()) return false;
    auto* mask = object.GetComponent<Mask>();
    return mask && mask->IsActiveAndEnabled();
}

bool Mask::ClipRect(const SceneObject& object, Vector2& min, Vector2& max) {
    bool clipped = false;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        if (!IsMask(*o)) continue;
        Vector2 lo, hi;
        o->WorldRect(lo, hi);
        if (!clipped) {
            min = lo;
            max = hi;
            clipped = true;
        } else {
            // The larger minimum and smaller maximum form the intersection: x ranges 0 to 100 and
            // 60 to 200 leave 60 to 100.
            min = {std::max(min.x, lo.x), std::max(min.y, lo.y)};
            max = {std::min(max.x, hi.x), std::min(max.y, hi.y)};
        }
    }
    return clipped;
}

}  // namespace Engine
