#include "engine/ui/raycaster.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace Engine {

namespace {

constexpr float DegToRad = 3.14159265f / 180.0f;

enum class Role { Other, Group, Target, Mask };

// What a component type means to the hit test, worked out once per type:
// failed dynamic casts over every component were most of the walk's cost.
Role RoleOf(const SceneComponent& c) {
    struct Entry {
        const std::type_info* type;
        Role role;
    };
    static thread_local std::vector<Entry> cache;
    const std::type_info* type = &typeid(c);
    for (const Entry& e : cache) {
        if (e.type == type) return e.role;
    }
    Role role = Role::Other;
    if (dynamic_cast<const CanvasGroup*>(&c)) role = Role::Group;
    else if (dynamic_cast<const Graphic*>(&c)) role = Role::Target;
    else if (dynamic_cast<const Mask*>(&c)) role = Role::Mask;
    cache.push_back({type, role});
    return role;
}

// What a child needs from its parent to place itself, mirroring
// SceneObject::LocalToWorld and RectSize without walking back up the tree.
struct ParentFrame {
    Affine2D world;
    Vector2 size;    // the parent's rectangle size (the canvas for a root)
    Vector2 origin;  // the parent's lower-left corner in its local space
};

// An object still to visit, with what its parent hands down.
struct Pending {
    const SceneObject* object;
    ParentFrame parent;
    bool clipped;
    Vector2 clipMin, clipMax;
};

struct Walk {
    Vector2 point;
    std::vector<RaycastResult>* results;
    int order = 0;
    // Depth first with a stack of its own rather than recursion, so that a
    // deep hierarchy costs no call stack. Kept from call to call.
    std::vector<Pending>& stack;

    void Run(const std::vector<std::shared_ptr<SceneObject>>& roots, const ParentFrame& root) {
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({it->get(), root, false, {}, {}});
        while (!stack.empty()) {
            Pending next = stack.back();
            stack.pop_back();
            Visit(*next.object, next.parent, next.clipped, next.clipMin, next.clipMax);
        }
    }

    void Visit(const SceneObject& o, const ParentFrame& parent, bool clipped, Vector2 clipMin, Vector2 clipMax) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        int myOrder = order++;

        const Graphic* target = nullptr;
        bool isMask = false;
        for (const auto& c : o.Components()) {
            Role role = RoleOf(*c);
            if (role == Role::Other || !c->IsActiveAndEnabled()) continue;
            if (role == Role::Group) {
                // Nothing in this subtree takes hits.
                if (!static_cast<const CanvasGroup*>(c.get())->blocksRaycasts) return;
            } else if (role == Role::Target) {
                auto* g = static_cast<const Graphic*>(c.get());
                if (g->raycastTarget && !target) target = g;
            } else {
                isMask = true;
            }
        }

        Vector2 lp, size{0, 0};
        const RectLayout& rect = o.Rect();
        if (o.HasRect()) {
            lp = parent.origin + rect.PivotIn(parent.size);
            size = rect.SizeIn(parent.size);
        } else {
            lp = o.LocalPosition().XY();
        }
        Vector3 s = o.LocalScale();
        Vector3 e = o.LocalEulerAngles();
        // Most elements are not rotated: skip the trigonometry for them.
        Vector2 scale{e.y == 0 ? s.x : s.x * std::cos(e.y * DegToRad), e.x == 0 ? s.y : s.y * std::cos(e.x * DegToRad)};
        Affine2D local = e.z == 0 ? Affine2D{scale.x, 0, 0, scale.y, lp.x, lp.y} : Affine2D::Trs(lp, e.z, scale);
        Affine2D world = parent.world * local;
        Vector2 lo = Vector2{0, 0} - size * rect.pivot;

        bool inside = false;
        if (o.HasRect() && (target || isMask)) inside = Contains(world, lo, size);
        bool inClip = !clipped || (point.x >= clipMin.x && point.x <= clipMax.x && point.y >= clipMin.y &&
                                   point.y <= clipMax.y);
        if (target && inside && inClip) results->push_back({const_cast<SceneObject*>(&o), myOrder});

        if (o.ChildCount() == 0) return;
        if (isMask && o.HasRect()) {
            // Children outside the mask cannot be hit: skip the whole subtree.
            if (!inside) return;
            Vector2 mn, mx;
            Bounds(world, lo, size, mn, mx);
            if (clipped) {
                clipMin = {std::max(clipMin.x, mn.x), std::max(clipMin.y, mn.y)};
                clipMax = {std::min(clipMax.x, mx.x), std::min(clipMax.y, mx.y)};
            } else {
                clipMin = mn;
                clipMax = mx;
                clipped = true;
            }
        }
        ParentFrame frame{world, size, o.HasRect() ? Vector2{0, 0} - size * rect.pivot : Vector2{0, 0}};
        const auto& children = o.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back({it->get(), frame, clipped, clipMin, clipMax});
        }
    }

    bool Contains(const Affine2D& world, Vector2 lo, Vector2 size) const {
        // A rectangle scaled to nothing covers no point.
        if (std::fabs(world.a * world.d - world.b * world.c) < 1e-12f) return false;
        Vector2 local = world.Inverse().Apply(point);
        return local.x >= lo.x && local.y >= lo.y && local.x <= lo.x + size.x && local.y <= lo.y + size.y;
    }

    static void Bounds(const Affine2D& m, Vector2 lo, Vector2 size, Vector2& mn, Vector2& mx) {
        Vector2 hi = lo + size;
        Vector2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
        mn = mx = corners[0];
        for (const Vector2& c : corners) {
            mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
            mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
        }
    }
};

}  // namespace

void RaycastAll(const SceneManager& scenes, Vector2 canvasPoint, std::vector<RaycastResult>& results) {
    results.clear();
    thread_local std::vector<Pending> stack;
    stack.clear();
    Walk walk{canvasPoint, &results, 0, stack};
    ParentFrame root{Affine2D{}, Canvas::ReferenceResolution, {0, 0}};
    walk.Run(scenes.Roots(), root);
    std::reverse(results.begin(), results.end());
}

std::vector<SceneObject*> HitTestAll(const SceneManager& scenes, Vector2 canvasPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(scenes, canvasPoint, results);
    std::vector<SceneObject*> objects;
    objects.reserve(results.size());
    for (const auto& r : results) objects.push_back(r.object);
    return objects;
}

}  // namespace Engine
