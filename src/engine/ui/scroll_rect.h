// ScrollRect: scrolls its content object vertically inside a viewport (its
// own rectangle unless set; give the viewport a Mask to clip). The player
// drags the content; on release it keeps moving and slows down (inertia).
// Past an end, Elastic lets the content stretch and springs it back, Clamped
// stops it hard. Buttons inside keep their clicks unless the press turns
// into a drag, which the scroll view then takes over. The mouse wheel moves
// the content scrollSensitivity units a notch, held inside the ends.
//
// The fling and the spring-back run in the frame calls, in unscaled time.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_component.h"

namespace Engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<ScrollMovement> {
    static std::span<const std::pair<std::string_view, ScrollMovement>> Values() {
        static constexpr std::pair<std::string_view, ScrollMovement> Names[] = {
            {"Unrestricted", ScrollMovement::Unrestricted},
            {"Elastic", ScrollMovement::Elastic},
            {"Clamped", ScrollMovement::Clamped},
        };
        return Names;
    }
};

class ScrollRect : public SceneComponent,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static void Bind(ClassBinder<ScrollRect>& b);

    ObjectRef content;
    ObjectRef viewport;  // empty: this object
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;         // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 150;    // content units per wheel notch

    void OnFrame() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // 1 with the content's top at the viewport's top, 0 with its bottom at the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float Velocity() const { return _velocity; }
    bool Dragging() const { return _dragging; }
    void StopMovement() { _velocity = 0; }

private:
    SceneObject* View() const;
    // World units per unit of the content's anchored position.
    float WorldPerUnit() const;
    // The change of the content's anchored y that would bring it back inside
    // the bounds after moving it by delta.
    float Offset(float delta) const;
    float ViewHeightUnits() const;
    void SetContentY(float y);

    bool _dragging = false;
    float _velocity = 0;
    float _pointerStartY = 0;
    float _contentStartY = 0;
    float _prevY = 0;
    bool _hasPrev = false;
};

}  // namespace Engine
