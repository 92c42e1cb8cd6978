// StrokeRule: one way a drawn stroke can be right, judged by geometry. A
// StrokePad lists its rules and takes a stroke that any of them accepts.
//
// Every point is in the pad's units, from the centre of the pad's rectangle
// (x right, y up). A rule accepts a stroke when every condition it sets holds:
//   through      the stroke passes within tolerance of each point (in the
//                order given, with inOrder: connect the dots, start to end)
//   along        it never strays further than tolerance from this polyline
//                (trace a path; with through set to the path's ends, all of it)
//   straight     it never strays further than tolerance from the line
//                between its own first and last point
//   cross        pairs of points, each a segment the stroke crosses at least once
//   walls        pairs of points, each a segment the stroke must not cross
//   crossPath    a polyline the stroke crosses exactly `crossings` times
//                (a cut: an open string cut n times falls into n + 1 pieces)
//   maxLength    the stroke is no longer than this (0: any length)
// A rule that sets no condition accepts nothing: it is a data fault, logged.
#pragma once

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "game/levels/drawing/stroke_geometry.h"

namespace Resources::Scripts::Levels::Drawing {

class StrokeRule : public Engine::SceneComponent {
public:
    std::vector<Engine::Vector2> through;
    bool inOrder = false;
    std::vector<Engine::Vector2> along;
    bool straight = false;
    std::vector<Engine::Vector2> cross;
    std::vector<Engine::Vector2> walls;
    std::vector<Engine::Vector2> crossPath;
    int crossings = -1;  // -1: crossPath sets no count
    float maxLength = 0;
    float tolerance = 40;

    static void Bind(Engine::ClassBinder<StrokeRule>& b);

    void OnStart() override;

    bool Accepts(const Polyline& stroke) const;
    bool SetsAnyCondition() const;

private:
    bool PassesThrough(const Polyline& stroke) const;
    bool CrossesEach(const Polyline& stroke) const;
    bool CrossesAWall(const Polyline& stroke) const;
};

}  // namespace Resources::Scripts::Levels::Drawing
