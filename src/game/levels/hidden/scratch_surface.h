// ScratchSurface: a cover the player rubs away, like the silver of a scratch
// card or sand over something buried. It is a grid of cells (cellSize units,
// two shades in a checker) over its rectangle; a press, and every step of a
// drag, clears the cells whose centres lie within brushRadius of the pointer,
// along the whole path, so a fast stroke leaves no gaps. Once clearAt of the
// cells are gone the rest falls away, the surface stops taking the pointer
// (what it hid can be tapped) and onCleared runs, once.
// While any of it is left the whole rectangle takes the pointer, holes too,
// so nothing beneath can be tapped through a hole. Main thread only.
#pragma once

#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Hidden {

class ScratchSurface : public Engine::SceneComponent,
                       public Engine::IPointerDownHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    float cellSize = 40;
    float brushRadius = 60;
    Engine::Color color{0.663f, 0.690f, 0.753f, 1};
    Engine::Color otherColor{0.494f, 0.525f, 0.604f, 1};
    float clearAt = 0.7f;
    Engine::SceneEvent onCleared;

    static void Bind(Engine::ClassBinder<ScratchSurface>& b);

    void OnStart() override;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // Clears under the brush at a canvas point, then checks whether the rest falls away.
    void ScratchAt(Engine::Vector2 point);
    float ClearedFraction() const;
    bool Cleared() const { return _cleared; }
    // Whether the surface still hides the canvas point: inside it, on a cell not yet cleared.
    bool CoversPoint(Engine::Vector2 point) const;

private:
    void EnsureCells();
    void ScratchTo(Engine::Vector2 point);
    void ClearCell(std::size_t index);
    // The cell under a canvas point, or -1 outside the surface.
    int CellAt(Engine::Vector2 point) const;

    int _columns = 0;
    int _rows = 0;
    std::vector<Engine::ObjectRef> _cells;
    std::vector<bool> _gone;
    std::size_t _goneCount = 0;
    Engine::Vector2 _last{};
    bool _cleared = false;
    bool _built = false;
};

}  // namespace Resources::Scripts::Levels::Hidden
