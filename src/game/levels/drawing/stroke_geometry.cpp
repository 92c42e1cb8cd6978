/*
 * Pure functions for distances, lengths and crossings, with no state between calls. The polyline
 * functions walk neighbouring points and give the pairs to a segment test: DistanceToSegment
 * serves DistanceToPolyline and FirstPassNear, SegmentsCross serves Crossings. StrokeRule builds
 * its verdicts from these results.
 */
#include "game/levels/drawing/stroke_geometry.h"

#include <algorithm>
#include <cmath>

namespace Resources::Scripts::Levels::Drawing {
namespace {

float Cross(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float DistanceToSegment(Engine::Vector2 p, Engine::Vector2 a, Engine::Vector2 b) {
    const Engine::Vector2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    // A segment of no length is a point; dividing by its squared length would be a division by
    // zero.
    if (lengthSquared <= 0) return (p - a).Length();
    const Engine::Vector2 ap = p - a;
    // The clamp keeps the nearest point on the segment: for a (0,0), b (10,0) and p (13,4), t is
    // 1.3, held to 1, so the distance is 5, measured from b.
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

float DistanceToPolyline(Engine::Vector2 p, const Polyline& line) {
    if (line.empty()) return INFINITY;
    if (line.size() == 1) return (p - line[0]).Length();
    float best = INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

float PolylineLength(const Polyline& line) {
    float length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += (line[i] - line[i - 1]).Length();
    return length;
}

bool SegmentsCross(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d) {
    const Engine::Vector2 r = b - a, s = d - c;
    const float denominator = Cross(r, s);
    if (std::abs(denominator) < 1e-9f) return false;  // parallel: sliding along a line is no crossing
    const Engine::Vector2 ac = c - a;
    // Solves a + r*t = c + s*u. For (0,0)-(10,0) and (5,-5)-(5,5) the denominator is 100 and both
    // t and u are 0.5: a crossing.
    const float t = Cross(ac, s) / denominator;
    const float u = Cross(ac, r) / denominator;
    return t >= 0 && t < 1 && u >= 0 && u < 1;
}

int Crossings(const Polyline& stroke, const Polyline& line) {
    int count = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        for (std::size_t k = 1; k < line.size(); ++k) {
            if (SegmentsCross(stroke[i - 1], stroke[i], line[k - 1], line[k])) ++count;
        }
    }
    return count;
}

int FirstPassNear(const Polyline& stroke, Engine::Vector2 p, float radius, int from) {
    const int n = static_cast<int>(stroke.size());
    for (int i = std::max(0, from); i < n; ++i) {
        // The last point has no successor and is tested as a point, so a stroke of one point can
        // still pass.
        const Engine::Vector2 next = i + 1 < n ? stroke[i + 1] : stroke[i];
        if (DistanceToSegment(p, stroke[i], next) <= radius) return i;
    }
    return -1;
}

}  // namespace Resources::Scripts::Levels::Drawing
