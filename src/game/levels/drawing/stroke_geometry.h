// Plane geometry for judging a drawn stroke: a stroke and the shapes it is
// judged against are polylines of points in one set of units. Any thread.
#pragma once

#include <vector>

#include "engine/scene/math.h"

namespace Resources::Scripts::Levels::Drawing {

using Polyline = std::vector<Engine::Vector2>;

float DistanceToSegment(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b);
// The distance to the nearest point of the polyline (of one point: to that point).
float DistanceToPolyline(Engine::Vector2 p, const Polyline& line);
float PolylineLength(const Polyline& line);
// Whether segments ab and cd cross. Each segment is taken as including its
// start and not its end, so a polyline passing exactly through a vertex of
// another counts one crossing there, not two.
bool SegmentsCross(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d);
// How many times the stroke crosses the polyline.
int Crossings(const Polyline& stroke, const Polyline& line);
// The index of the first point of the stroke (at or after `from`) whose
// segment to the next point passes within `radius` of p, or -1: a fast
// finger's points lie far apart, its line between them counts.
int FirstPassNear(const Polyline& stroke, Engine::Vector2 p, float radius, int from = 0);

}  // namespace Resources::Scripts::Levels::Drawing
