// Slider: a value between minValue and maxValue set by pressing or dragging
// along the x axis of the slider's rectangle (left is minValue). The fill
// object's right anchor and the handle's anchors follow the value, so both
// track it inside their parent's rectangle. onValueChanged fires for every
// change made by the player or by SetValue, never for SetValueWithoutNotify.
#pragma once

#include "engine/scene/scene_event.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    static void Bind(ClassBinder<Slider>& b);

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SceneEventT<float> onValueChanged;
    ObjectRef fillRect;
    ObjectRef handleRect;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 canvasPoint);
    void UpdateVisuals();
};

}  // namespace Engine
