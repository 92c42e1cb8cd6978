#include "engine/render/scene_drawer.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// Writes the list over the last one built into it, so that an unchanged frame
// reuses the items' text storage instead of allocating every label again.
struct ListWriter {
    DrawList& out;
    std::size_t used = 0;

    DrawItem& Next() {
        if (used == out.items.size()) {
            ++used;
            return out.items.emplace_back();
        }
        DrawItem& item = out.items[used++];
        std::string text = std::move(item.text);
        item = DrawItem{};
        item.text = std::move(text);
        item.text.clear();
        return item;
    }
    void DropLast() { --used; }
};

void LocalRect(const SceneObject& object, Vector2& min, Vector2& max) {
    Vector2 size = object.RectSize();
    Vector2 pivot = object.Rect().pivot;
    min = Vector2{0, 0} - size * pivot;
    max = size * (Vector2{1, 1} - pivot);
}

// The next item of the list, placed on the object: what every kind shares.
DrawItem& NextItem(const SceneObject& object, DrawItem::Kind kind, Color color, int clip, ListWriter& out) {
    DrawItem& item = out.Next();
    item.kind = kind;
    item.transform = object.LocalToWorld();
    item.color = color;
    item.clip = clip;
    return item;
}

void AddImage(const SceneObject& object, const Image& image, int clip, ListWriter& out) {
    Color color = image.DrawColor();
    if (color.a <= 0) return;
    DrawItem& item = NextItem(object, DrawItem::Kind::Sprite, color, clip, out);
    LocalRect(object, item.min, item.max);
    item.sprite = image.sprite;
    if (image.sprite && image.IsSliced()) {
        item.sliceBorder = image.sliceBorder;
    } else if (image.sprite && image.preserveAspect && image.sprite->Width() > 0 && image.sprite->Height() > 0) {
        // Fit the sprite's aspect inside the rectangle, centred.
        Vector2 size = item.max - item.min;
        float aspect = static_cast<float>(image.sprite->Width()) / static_cast<float>(image.sprite->Height());
        Vector2 fitted = size.x / size.y > aspect ? Vector2{size.y * aspect, size.y} : Vector2{size.x, size.x / aspect};
        Vector2 centre = (item.min + item.max) * 0.5f;
        item.min = centre - fitted * 0.5f;
        item.max = centre + fitted * 0.5f;
    }
    if (item.max.x <= item.min.x || item.max.y <= item.min.y) out.DropLast();
}

void AddText(const SceneObject& object, const Text& text, int clip, ListWriter& out) {
    if ((text.text.empty() && !text.caret) || text.fontSize <= 0) return;
    Color color = text.DrawColor();
    if (color.a <= 0) return;
    DrawItem& item = NextItem(object, DrawItem::Kind::Text, color, clip, out);
    LocalRect(object, item.min, item.max);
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

void AddSprite(const SceneObject& object, const SpriteRenderer& renderer, int clip, ListWriter& out) {
    if (!renderer.sprite || renderer.color.a <= 0) return;
    Vector2 size = renderer.DrawSize();
    if (size.x <= 0 || size.y <= 0) return;
    DrawItem& item = NextItem(object, DrawItem::Kind::Sprite, renderer.color, clip, out);
    item.min = size * -0.5f;
    item.max = size * 0.5f;
    item.sprite = renderer.sprite;
}

const Mask* ActiveMask(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* m = dynamic_cast<const Mask*>(c.get()); m && m->IsActiveAndEnabled()) return m;
    }
    return nullptr;
}

// One object's own graphics; returns the clip its children draw in.
int DrawObject(const SceneObject& object, int clip, ListWriter& out) {
    const Mask* mask = object.HasRect() ? ActiveMask(object) : nullptr;
    if (!mask || mask->showMaskGraphic) {
        for (const auto& c : object.Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                if (object.HasRect()) AddImage(object, *image, clip, out);
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                if (object.HasRect()) AddText(object, *text, clip, out);
            } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
                AddSprite(object, *sprite, clip, out);
            }
        }
    }
    if (!mask) return clip;
    ClipRect rect;
    object.WorldRect(rect.min, rect.max);
    if (clip >= 0) {
        const ClipRect& outer = out.out.clips[static_cast<std::size_t>(clip)];
        rect.min = {std::max(rect.min.x, outer.min.x), std::max(rect.min.y, outer.min.y)};
        rect.max = {std::min(rect.max.x, outer.max.x), std::min(rect.max.y, outer.max.y)};
    }
    out.out.clips.push_back(rect);
    return static_cast<int>(out.out.clips.size()) - 1;
}

struct Pending {
    const SceneObject* object;
    int clip;
};

// Depth first with a stack of its own rather than recursion, so that a deep
// hierarchy costs no call stack. The stack is kept from frame to frame.
void Walk(const SceneObject& root, ListWriter& out, std::vector<Pending>& stack) {
    stack.clear();
    stack.push_back({&root, -1});
    while (!stack.empty()) {
        Pending next = stack.back();
        stack.pop_back();
        const SceneObject& object = *next.object;
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) continue;
        int childClip = DrawObject(object, next.clip, out);
        const auto& children = object.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({it->get(), childClip});
    }
}

void Collect(const SceneObject& object, SceneGraphics& out) {
    if (object.IsDestroyed()) return;
    for (const auto& c : object.Components()) {
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            if (image->sprite) out.sprites.insert(image->sprite.get());
        } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
            if (!text->text.empty()) out.texts.insert(text->text);
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            if (sprite->sprite) out.sprites.insert(sprite->sprite.get());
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

void BuildDrawList(const SceneManager& scenes, DrawList& out) {
    out.clips.clear();
    ListWriter writer{out};
    thread_local std::vector<Pending> stack;
    for (const auto& root : scenes.Roots()) Walk(*root, writer, stack);
    out.items.resize(writer.used);
}

}  // namespace Engine
