// Mover: eases its object's world position by distanceToMove along one of five
// directions over transitionTime seconds (0: it lands at once, inside the
// call). The z of the position becomes 0. No event marks the end; runs are not
// arbitrated, and deactivating the object stops a run where it is.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"

namespace Animation {

class Mover : public Engine::SceneComponent {
public:
    // Numbers are stored in scene data; a number outside these moves nothing.
    enum class MoveDirection : std::int32_t {
        X = 0,                   // (+d, 0)
        Y = 1,                   // (0, +d)
        XPositiveYPositive = 2,  // (+d, +d)
        XNegativePositiveY = 3,  // (-d, +d)
        XNegativeYNegative = 4,  // (-d, -d)
    };

    MoveDirection moveDirection = MoveDirection::X;
    float distanceToMove = 0;
    float transitionTime = 0;

    static void Bind(Engine::ClassBinder<Mover>& b);
    static Engine::Vector2 Displacement(MoveDirection direction, float distance);

    void StartMovingObject();

private:
    Engine::Routine MoveObject(Engine::Vector2 startPosition, Engine::Vector2 endPosition);
};

}  // namespace Animation

template <>
struct Engine::EnumNames<Animation::Mover::MoveDirection> {
    using D = Animation::Mover::MoveDirection;
    static std::span<const std::pair<std::string_view, D>> Values() {
        static constexpr std::array<std::pair<std::string_view, D>, 5> values{{{"X", D::X},
                                                                               {"Y", D::Y},
                                                                               {"XPositiveYPositive", D::XPositiveYPositive},
                                                                               {"XNegativePositiveY", D::XNegativePositiveY},
                                                                               {"XNegativeYNegative", D::XNegativeYNegative}}};
        return values;
    }
};
