/*
 * Decides whether a finished stroke meets the conditions its fields set, using the stroke geometry
 * functions. Accepts runs the checks in turn and stops at the first that fails; a condition left
 * unset passes by itself. SetsAnyCondition must therefore agree with the checks in Accepts on what
 * counts as set. Judging changes no state, so one stroke can be put to several rules.
 */
#include "game/levels/drawing/stroke_rule.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Resources::Scripts::Levels::Drawing {

void StrokeRule::Bind(Engine::ClassBinder<StrokeRule>& b) {
    b.Field("through", &StrokeRule::through)
        .Field("inOrder", &StrokeRule::inOrder)
        .Field("along", &StrokeRule::along)
        .Field("straight", &StrokeRule::straight)
        .Field("cross", &StrokeRule::cross)
        .Field("walls", &StrokeRule::walls)
        .Field("crossPath", &StrokeRule::crossPath)
        .Field("crossings", &StrokeRule::crossings)
        .Field("maxLength", &StrokeRule::maxLength)
        .Field("tolerance", &StrokeRule::tolerance);
}

void StrokeRule::OnStart() {
    const std::string where = "StrokeRule on " + Object()->Path();
    if (!SetsAnyCondition()) Engine::Log::Error(where + " sets no condition: give it through, along, cross, crossPath or another");
    if (cross.size() % 2 != 0 || walls.size() % 2 != 0) {
        Engine::Log::Error(where + ": cross and walls are pairs of points, one pair a segment; the last point has no partner");
    }
    if (crossings >= 0 && crossPath.size() < 2) Engine::Log::Error(where + ": crossings needs a crossPath of two points or more");
}

// Too few points set nothing: a lone point in cross, or a crossPath without a count. A count of 0
// is a condition, that the path is not crossed.
bool StrokeRule::SetsAnyCondition() const {
    return !through.empty() || along.size() >= 2 || straight || cross.size() >= 2 || walls.size() >= 2 ||
           (crossings >= 0 && crossPath.size() >= 2) || maxLength > 0;
}

bool StrokeRule::Accepts(const Polyline& stroke) const {
    // Without the second test a rule with nothing set would fall through to true and accept any
    // stroke.
    if (stroke.empty() || !SetsAnyCondition()) return false;
    if (!PassesThrough(stroke)) return false;
    if (along.size() >= 2) {
        for (Engine::Vector2 p : stroke) {
            if (DistanceToPolyline(p, along) > tolerance) return false;
        }
    }
    if (straight) {
        // The chord ends at the stroke's own ends, so overshooting counts as straying: from (0,0)
        // to (100,0) by way of (150,0) strays 50, too far for a tolerance of 40.
        const Polyline chord{stroke.front(), stroke.back()};
        for (Engine::Vector2 p : stroke) {
            if (DistanceToPolyline(p, chord) > tolerance) return false;
        }
    }
    if (!CrossesEach(stroke) || CrossesAWall(stroke)) return false;
    if (crossings >= 0 && crossPath.size() >= 2 && Crossings(stroke, crossPath) != crossings) return false;
    if (maxLength > 0 && PolylineLength(stroke) > maxLength) return false;
    return true;
}

bool StrokeRule::PassesThrough(const Polyline& stroke) const {
    int from = 0;
    for (Engine::Vector2 p : through) {
        const int at = FirstPassNear(stroke, p, tolerance, inOrder ? from : 0);
        if (at < 0) return false;
        // The search resumes at the same index, not the next, because one long segment may pass
        // two of the points. Taking the earliest pass leaves the most stroke for the points that
        // follow.
        if (inOrder) from = at;
    }
    return true;
}

bool StrokeRule::CrossesEach(const Polyline& stroke) const {
    // Steps pair by pair and ignores a last point without a partner. Writing i + 1 < size also
    // holds for an empty list, where size - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < cross.size(); i += 2) {
        if (Crossings(stroke, {cross[i], cross[i + 1]}) == 0) return false;
    }
    return true;
}

bool StrokeRule::CrossesAWall(const Polyline& stroke) const {
    for (std::size_t i = 0; i + 1 < walls.size(); i += 2) {
        if (Crossings(stroke, {walls[i], walls[i + 1]}) > 0) return true;
    }
    return false;
}

}  // namespace Resources::Scripts::Levels::Drawing
