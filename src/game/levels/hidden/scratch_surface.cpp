/*
 * Covers a rectangle with a grid of small images and switches them off where the pointer rubs.
 * Pointer events go through ScratchTo, which fills in the path between two positions, to
 * ScratchAt, which clears the cells under the brush and drops the rest once clearAt is reached.
 * _cells and _gone share one row-by-row index, and _goneCount follows _gone, so cells must be
 * cleared through ClearCell. HiddenThing reads the result through CoversPoint.
 */
#include "game/levels/hidden/scratch_surface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace Resources::Scripts::Levels::Hidden {
namespace {

// Cells a surface may have: a finer grid costs objects for no visible gain.
constexpr int MaxCells = 1200;

}  // namespace

void ScratchSurface::Bind(Engine::ClassBinder<ScratchSurface>& b) {
    b.Field("cellSize", &ScratchSurface::cellSize)
        .Field("brushRadius", &ScratchSurface::brushRadius)
        .Field("color", &ScratchSurface::color)
        .Field("otherColor", &ScratchSurface::otherColor)
        .Field("clearAt", &ScratchSurface::clearAt)
        .Field("onCleared", &ScratchSurface::onCleared);
}

// The cells are made at the start, not on creation: a scene built from a
// template copies the object, and a copy must find its own cells.
void ScratchSurface::OnStart() { EnsureCells(); }

void ScratchSurface::EnsureCells() {
    Engine::SceneObject* self = Object();
    if (_built) return;
    // Set before the size check, so a faulty surface logs its error once and is not tried again.
    _built = true;
    const Engine::Vector2 size = self->RectSize();
    if (!self->HasRect() || size.x <= 0 || size.y <= 0 || cellSize <= 0) {
        Engine::Log::Error("ScratchSurface on " + self->Path() +
                           ": needs a rectangle with a size and cellSize > 0; nothing to scratch");
        // Counting as cleared makes CoversPoint hide nothing and stops ScratchAt before it divides
        // by zero columns. onCleared is not invoked.
        _cleared = true;
        return;
    }
    // The cell grows by a quarter until the grid fits the limit: 1000 by 800 with cells of 20
    // gives 2000, with 25 gives 1280, and with 31.25 gives 32 * 26 = 832, which is used.
    float cell = cellSize;
    while (std::ceil(size.x / cell) * std::ceil(size.y / cell) > MaxCells) cell *= 1.25f;
    if (cell != cellSize) {
        Engine::Log::Error("ScratchSurface on " + self->Path() + ": cellSize " + std::to_string(cellSize) +
                           " makes more than " + std::to_string(MaxCells) + " cells; drawn with " +
                           std::to_string(cell) + " (raise cellSize)");
    }
    _columns = static_cast<int>(std::ceil(size.x / cell));
    _rows = static_cast<int>(std::ceil(size.y / cell));
    // Cells are fitted to fill the rectangle exactly: a width of 100 with cells of 30 becomes 4
    // columns of 25.
    const Engine::Vector2 step{size.x / static_cast<float>(_columns), size.y / static_cast<float>(_rows)};

    // The surface's own hit area: holes keep taking the pointer until it falls away.
    if (!self->GetComponent<Engine::Image>()) {
        auto* hit = self->AddComponent<Engine::Image>();
        hit->color = {1, 1, 1, 0};
    }
    Engine::SceneManager& scenes = *self->Scene();
    for (int r = 0; r < _rows; ++r) {
        for (int c = 0; c < _columns; ++c) {
            // The number is the cell's index in _cells: with 4 columns, row 2 and column 1 give
            // Cell9. The lookup keeps a copied surface from laying a second set over the cells it
            // came with.
            const std::string name = "Cell" + std::to_string(r * _columns + c);
            if (Engine::SceneObject* existing = self->FindChild(name)) {
                _cells.push_back(existing->shared_from_this());
                continue;
            }
            Engine::SceneObject* cellObject = scenes.CreateObject(name, self);
            cellObject->EnableRect(true);
            Engine::RectLayout& rect = cellObject->Rect();
            // Positions count from the lower left corner, as CellAt counts from the rectangle's
            // minimum.
            rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
            rect.anchoredPosition = {step.x * static_cast<float>(c), step.y * static_cast<float>(r)};
            rect.sizeDelta = step + Engine::Vector2{1, 1};  // no hairline seams between neighbours
            auto* image = cellObject->AddComponent<Engine::Image>();
            image->color = (r + c) % 2 == 0 ? color : otherColor;
            // Cells let the pointer through to the surface's own image, so a rub does not lose its
            // target when a cell goes.
            image->raycastTarget = false;
            _cells.push_back(cellObject->shared_from_this());
        }
    }
    _gone.assign(_cells.size(), false);
}

void ScratchSurface::OnPointerDown(Engine::PointerEventData& data) {
    // Gives the drag that follows its starting point; without it ScratchTo would rub a line from
    // where the last one ended.
    _last = data.position;
    ScratchAt(data.position);
}

void ScratchSurface::OnBeginDrag(Engine::PointerEventData& data) { ScratchTo(data.position); }

void ScratchSurface::OnDrag(Engine::PointerEventData& data) { ScratchTo(data.position); }

void ScratchSurface::OnEndDrag(Engine::PointerEventData& data) { ScratchTo(data.position); }

void ScratchSurface::ScratchTo(Engine::Vector2 point) {
    const Engine::Vector2 d = point - _last;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Steps of half a radius make the brush marks overlap, so a fast drag leaves no gaps: with a
    // radius of 40, a move of 100 is rubbed at 20, 40, 60, 80 and 100. The floor of 1 avoids
    // dividing by zero when the radius is 0.
    const float spacing = std::max(brushRadius * 0.5f, 1.0f);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int i = 1; i <= steps; ++i) ScratchAt(_last + d * (static_cast<float>(i) / static_cast<float>(steps)));
    _last = point;
}

int ScratchSurface::CellAt(Engine::Vector2 point) const {
    Engine::Vector2 min, max;
    Object()->WorldRect(min, max);
    // The upper edges are outside, so a rectangle of no width or height returns here, before the
    // divisions below.
    if (_columns == 0 || point.x < min.x || point.y < min.y || point.x >= max.x || point.y >= max.y) return -1;
    // The clamp catches a quotient that rounds up to _columns just inside the edge.
    const int c = std::clamp(static_cast<int>((point.x - min.x) / (max.x - min.x) * static_cast<float>(_columns)), 0,
                             _columns - 1);
    const int r =
        std::clamp(static_cast<int>((point.y - min.y) / (max.y - min.y) * static_cast<float>(_rows)), 0, _rows - 1);
    return r * _columns + c;
}

void ScratchSurface::ScratchAt(Engine::Vector2 point) {
    // A press may arrive before OnStart has built the cells.
    EnsureCells();
    if (_cleared) return;
    Engine::Vector2 min, max;
    Object()->WorldRect(min, max);
    // Taken from the world rectangle at this moment, so a surface that has moved is rubbed where
    // it now stands.
    const Engine::Vector2 step{(max.x - min.x) / static_cast<float>(_columns),
                               (max.y - min.y) / static_cast<float>(_rows)};
    const float r2 = brushRadius * brushRadius;
    for (int r = 0; r < _rows; ++r) {
        for (int c = 0; c < _columns; ++c) {
            const float x = min.x + step.x * (static_cast<float>(c) + 0.5f) - point.x;
            const float y = min.y + step.y * (static_cast<float>(r) + 0.5f) - point.y;
            // A cell goes when its centre is within the brush; comparing squares saves the root.
            if (x * x + y * y <= r2) ClearCell(static_cast<std::size_t>(r * _columns + c));
        }
    }
    if (ClearedFraction() >= clearAt) {
        // The remainder falls at once: with 200 cells and a clearAt of 0.5, the hundredth cell
        // takes the others with it.
        for (std::size_t i = 0; i < _cells.size(); ++i) ClearCell(i);
        // Set before onCleared; later calls return at the top, so the event runs once.
        _cleared = true;
        if (auto* hit = Object()->GetComponent<Engine::Image>()) {
            // Lets the pointer reach what lies beneath. The alpha matters when the object came
            // with a visible image of its own.
            hit->raycastTarget = false;
            hit->color.a = 0;
        }
        onCleared.Invoke();
    }
}

void ScratchSurface::ClearCell(std::size_t index) {
    // Brush marks overlap, and counting a cell twice would bring clearAt on too early.
    if (_gone[index]) return;
    _gone[index] = true;
    ++_goneCount;
    if (Engine::SceneObject* cell = _cells[index].Get()) cell->SetActive(false);
}

float ScratchSurface::ClearedFraction() const {
    // With no cells this reads 1, which includes the time before they are built; ScratchAt builds
    // them before asking.
    return _gone.empty() ? 1.0f : static_cast<float>(_goneCount) / static_cast<float>(_gone.size());
}

bool ScratchSurface::CoversPoint(Engine::Vector2 point) const {
    if (!_built) return Object()->ContainsWorldPoint(point);  // before its first frame it is whole
    if (_cleared) return false;
    const int cell = CellAt(point);
    // A point outside the rectangle has no cell and is not covered.
    return cell >= 0 && !_gone[static_cast<std::size_t>(cell)];
}

}  // namespace Resources::Scripts::Levels::Hidden
