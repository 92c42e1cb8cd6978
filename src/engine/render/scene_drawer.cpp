#include "engine/render/scene_drawer.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// Writes the list over the last one built into it, so that an unchanged frame
// reuses the items' text storage instead of allocating every label again, and
// keeps each item's sprite when it is the same one (no reference counting).
// Every Add sets kind, transform, colour, clip, rectangle and sprite itself.
struct ListWriter {
    DrawList& out;
    std::size_t used = 0;

    DrawItem& Next() {
        if (used == out.items.size()) {
            ++used;
            return out.items.emplace_back();
        }
        DrawItem& item = out.items[used++];
        item.sliceBorder = 0;
        item.text.clear();
        item.fontSize = item.minFontSize = 0;
        item.bold = item.wrap = item.caret = false;
        item.horizontal = HorizontalAlign::Left;
        item.vertical = VerticalAlign::Top;
        return item;
    }
    void DropLast() { --used; }
};

// An object as the walk reaches it: where it is placed and the canvas groups' alpha over it.
struct Placed {
    const SceneObject& object;
    const ObjectPlacement& at;
    float alpha;
};

void LocalRect(const Placed& p, Vector2& min, Vector2& max) {
    Vector2 pivot = p.object.Rect().pivot;
    min = Vector2{0, 0} - p.at.size * pivot;
    max = p.at.size * (Vector2{1, 1} - pivot);
}

// The next item of the list, placed on the object: what every kind shares.
DrawItem& NextItem(const Placed& p, DrawItem::Kind kind, Color color, int clip, ListWriter& out) {
    DrawItem& item = out.Next();
    item.kind = kind;
    item.transform = p.at.world;
    item.color = color;
    item.clip = clip;
    return item;
}

// What Graphic::DrawColor gives, with the groups' alpha the walk carries down.
Color DrawColor(const Graphic& graphic, const Placed& p) {
    Color c = graphic.color * graphic.tint;
    c.a *= p.alpha;
    return c;
}

// Puts `sprite` on an item spanning the image's rectangle as the image draws it.
void ShapeImageItem(const Image& image, const SpriteRef& sprite, DrawItem& item) {
    item.sprite = sprite;
    if (sprite && image.IsSliced()) {
        item.sliceBorder = image.sliceBorder;
    } else if (sprite && image.preserveAspect && sprite->Width() > 0 && sprite->Height() > 0) {
        // Fit the sprite's aspect inside the rectangle, centred.
        Vector2 size = item.max - item.min;
        float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
        Vector2 fitted = size.x / size.y > aspect ? Vector2{size.y * aspect, size.y} : Vector2{size.x, size.x / aspect};
        Vector2 centre = (item.min + item.max) * 0.5f;
        item.min = centre - fitted * 0.5f;
        item.max = centre + fitted * 0.5f;
    }
}

void AddImage(const Placed& p, const Image& image, int clip, ListWriter& out) {
    Color color = DrawColor(image, p);
    if (color.a <= 0) return;
    DrawItem& item = NextItem(p, DrawItem::Kind::Sprite, color, clip, out);
    LocalRect(p, item.min, item.max);
    ShapeImageItem(image, image.sprite, item);
    if (item.max.x <= item.min.x || item.max.y <= item.min.y) out.DropLast();
}

void AddText(const Placed& p, const Text& text, int clip, ListWriter& out) {
    if ((text.text.empty() && !text.caret) || text.fontSize <= 0) return;
    Color color = DrawColor(text, p);
    if (color.a <= 0) return;
    DrawItem& item = NextItem(p, DrawItem::Kind::Text, color, clip, out);
    LocalRect(p, item.min, item.max);
    item.sprite = nullptr;
    item.text = text.text;
    item.fontSize = static_cast<float>(text.fontSize);
    item.minFontSize = text.bestFit ? static_cast<float>(text.SmallestFontSize()) : 0;
    item.bold = text.bold;
    item.wrap = text.wrap;
    item.caret = text.caret;
    Vector2 f = AnchorFraction(text.alignment);
    item.horizontal = IsStartAnchor(text.alignment) ? HorizontalAlign::Start
                      : f.x < 0.25f                 ? HorizontalAlign::Left
                      : f.x > 0.75f                 ? HorizontalAlign::Right
                                                    : HorizontalAlign::Center;
    item.vertical = f.y < 0.25f ? VerticalAlign::Top : (f.y > 0.75f ? VerticalAlign::Bottom : VerticalAlign::Middle);
}

void AddSprite(const Placed& p, const SpriteRenderer& renderer, int clip, ListWriter& out) {
    if (!renderer.sprite || renderer.color.a <= 0) return;
    Vector2 size = renderer.DrawSize();
    if (size.x <= 0 || size.y <= 0) return;
    DrawItem& item = NextItem(p, DrawItem::Kind::Sprite, renderer.color, clip, out);
    item.min = size * -0.5f;
    item.max = size * 0.5f;
    item.sprite = renderer.sprite;
}

constexpr unsigned GraphicKinds = SceneObject::KindBit(ComponentKind::Image) | SceneObject::KindBit(ComponentKind::Text) |
                                  SceneObject::KindBit(ComponentKind::SpriteRenderer);

const Mask* ActiveMask(const SceneObject& object) {
    if (!object.HasRect() || !object.MayHave(ComponentKind::Mask)) return nullptr;
    for (const auto& c : object.Components()) {
        if (c->Kind() == ComponentKind::Mask && c->IsActiveAndEnabled()) return static_cast<const Mask*>(c.get());
    }
    return nullptr;
}

// The alpha of the active canvas groups on the object, multiplied into what is above.
float GroupAlphaOn(const SceneObject& object, float above, DrawSources* sources) {
    if (!object.MayHave(ComponentKind::CanvasGroup)) return above;
    for (const auto& c : object.Components()) {
        if (c->Kind() == ComponentKind::CanvasGroup && c->IsActiveAndEnabled()) {
            const auto& group = static_cast<const CanvasGroup&>(*c);
            if (sources) sources->groups.push_back({&group, group.alpha});
            above *= group.alpha;
        }
    }
    return above;
}

// One graphic component as the walk reaches it.
void DrawGraphic(const Placed& p, const SceneComponent& c, int clip, ListWriter& out) {
    const ComponentKind kind = c.Kind();
    if (kind == ComponentKind::Image) {
        if (p.object.HasRect()) AddImage(p, static_cast<const Image&>(c), clip, out);
    } else if (kind == ComponentKind::Text) {
        if (p.object.HasRect()) AddText(p, static_cast<const Text&>(c), clip, out);
    } else if (kind == ComponentKind::SpriteRenderer) {
        AddSprite(p, static_cast<const SpriteRenderer&>(c), clip, out);
    }
}

bool IsGraphic(ComponentKind kind) {
    return kind == ComponentKind::Image || kind == ComponentKind::Text || kind == ComponentKind::SpriteRenderer;
}

// One object's own graphics; returns the clip its children draw in.
int DrawObject(const Placed& p, int clip, ListWriter& out, DrawSources* sources) {
    const SceneObject& object = p.object;
    const Mask* mask = ActiveMask(object);
    if (mask && sources) sources->masks.push_back({mask, mask->showMaskGraphic});
    if ((!mask || mask->showMaskGraphic) && object.MayHaveAny(GraphicKinds)) {
        for (const auto& c : object.Components()) {
            if (!IsGraphic(c->Kind()) || !c->IsActiveAndEnabled()) continue;
            // Kept whether or not it draws now: a colour that turns opaque later must show.
            if (sources) sources->graphics.push_back({c.get(), &object, p.at, p.alpha, clip});
            DrawGraphic(p, *c, clip, out);
        }
    }
    if (!mask) return clip;
    // The object's world rectangle (SceneObject::WorldRect), from its placement.
    Vector2 lo = Vector2{0, 0} - p.at.size * object.Rect().pivot;
    Vector2 hi = lo + p.at.size;
    const Affine2D& m = p.at.world;
    Vector2 corners[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
    ClipRect rect{corners[0], corners[0]};
    for (const Vector2& corner : corners) {
        rect.min = {std::min(rect.min.x, corner.x), std::min(rect.min.y, corner.y)};
        rect.max = {std::max(rect.max.x, corner.x), std::max(rect.max.y, corner.y)};
    }
    if (clip >= 0) {
        const ClipRect& outer = out.out.clips[static_cast<std::size_t>(clip)];
        rect.min = {std::max(rect.min.x, outer.min.x), std::max(rect.min.y, outer.min.y)};
        rect.max = {std::min(rect.max.x, outer.max.x), std::min(rect.max.y, outer.max.y)};
    }
    out.out.clips.push_back(rect);
    return static_cast<int>(out.out.clips.size()) - 1;
}

// What an object's children share: its placement, its clip and the groups' alpha.
struct Frame {
    ObjectPlacement at;
    int clip;
    float alpha;
};

struct Pending {
    const SceneObject* object;
    std::size_t parent;  // index into the frames; NoParent for a root
};
constexpr std::size_t NoParent = static_cast<std::size_t>(-1);

// Depth first with a stack of its own rather than recursion, so that a deep
// hierarchy costs no call stack. Each object is placed once, from its
// parent's placement. Stack and frames are kept from frame to frame.
void Walk(const SceneObject& root, ListWriter& out, std::vector<Pending>& stack, std::vector<Frame>& frames,
          DrawSources* sources) {
    static const Frame top{SceneObject::RootPlacement(), -1, 1};
    stack.clear();
    frames.clear();
    stack.push_back({&root, NoParent});
    while (!stack.empty()) {
        Pending next = stack.back();
        stack.pop_back();
        const SceneObject& object = *next.object;
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) continue;
        const Frame& parent = next.parent == NoParent ? top : frames[next.parent];
        Frame own{object.PlacedIn(parent.at), parent.clip, GroupAlphaOn(object, parent.alpha, sources)};
        own.clip = DrawObject(Placed{object, own.at, own.alpha}, parent.clip, out, sources);
        const auto& children = object.Children();
        if (children.empty()) continue;
        frames.push_back(own);
        const std::size_t index = frames.size() - 1;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({it->get(), index});
    }
}

void Collect(const SceneObject& object, SceneGraphics& out) {
    if (object.IsDestroyed()) return;
    for (const auto& c : object.Components()) {
        if (c->Kind() == ComponentKind::Image) {
            if (auto& image = static_cast<const Image&>(*c); image.sprite) out.sprites.insert(image.sprite.get());
        } else if (c->Kind() == ComponentKind::Text) {
            if (auto& text = static_cast<const Text&>(*c); !text.text.empty()) out.texts.insert(text.text);
        } else if (c->Kind() == ComponentKind::SpriteRenderer) {
            if (auto& sprite = static_cast<const SpriteRenderer&>(*c); sprite.sprite) out.sprites.insert(sprite.sprite.get());
        }
    }
    for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

void CollectGraphics(const SceneManager& scenes, SceneGraphics& out) {
    out.sprites.clear();
    out.texts.clear();
    for (const auto& root : scenes.Roots()) Collect(*root, out);
}

void AddSpritesToShow(const SceneManager& scenes, DrawList& out) {
    std::vector<ShowableSprite> showable;
    scenes.ForEachObject([&](SceneObject& object) {
        for (const auto& c : object.Components()) c->SpritesToShow(showable);
    });
    for (const ShowableSprite& s : showable) {
        const Image* image = s.on && s.sprite ? s.on->GetComponent<Image>() : nullptr;
        if (!image) continue;
        DrawItem item;
        item.max = s.on->RectSize();
        ShapeImageItem(*image, s.sprite, item);
        if (item.max.x > item.min.x && item.max.y > item.min.y) out.items.push_back(std::move(item));
    }
}

void BuildDrawList(const SceneManager& scenes, DrawList& out, DrawSources* sources) {
    out.clips.clear();
    if (sources) {
        sources->changes = scenes.Changes();
        sources->graphics.clear();
        sources->groups.clear();
        sources->masks.clear();
    }
    ListWriter writer{out};
    thread_local std::vector<Pending> stack;
    thread_local std::vector<Frame> frames;
    for (const auto& root : scenes.Roots()) Walk(*root, writer, stack, frames, sources);
    out.items.resize(writer.used);
}

bool RedrawFromSources(const SceneManager& scenes, const DrawSources& sources, const DrawList& last,
                       DrawList& out) {
    // With the objects as they were, the placements, clips and what is
    // visited stand; only the fields of the components may have moved.
    if (sources.changes != scenes.Changes()) return false;
    for (const auto& [group, alpha] : sources.groups) {
        if (group->alpha != alpha) return false;
    }
    for (const auto& [mask, shown] : sources.masks) {
        if (mask->showMaskGraphic != shown) return false;
    }
    out.clips = last.clips;
    ListWriter writer{out};
    for (const DrawSources::Graphic& g : sources.graphics) {
        DrawGraphic(Placed{*g.object, g.at, g.alpha}, *g.component, g.clip, writer);
    }
    out.items.resize(writer.used);
    return true;
}

}  // namespace Engine
