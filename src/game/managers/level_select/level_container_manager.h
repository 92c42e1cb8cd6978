// LevelContainerManager: sits on each level tile of the level-select grid and
// says which kind of question the level asks, for the tile's icon.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <utility>

#include "engine/scene/component_registry.h"

namespace Resources::Scripts::Managers::LevelSelect {

class LevelContainerManager : public Engine::SceneComponent {
public:
    enum class QuestionTypes : int { Arithmetic = 0, Equation = 1, Geometry = 2, Logic = 3, Memory = 4, Sequences = 5 };

    QuestionTypes questionType = QuestionTypes::Arithmetic;

    // The member of a level's scene-list entry that names its question type.
    static constexpr const char* QuestionTypeProperty = "questionType";

    static void Bind(Engine::ClassBinder<LevelContainerManager>& b);
    // A type by its exact name ("Memory"); nothing for any other text.
    static std::optional<QuestionTypes> ParseQuestionType(std::string_view name);
    static std::string QuestionTypeNames();  // "Arithmetic, Equation, ...", for messages
};

}  // namespace Resources::Scripts::Managers::LevelSelect

template <>
struct Engine::EnumNames<Resources::Scripts::Managers::LevelSelect::LevelContainerManager::QuestionTypes> {
    using Q = Resources::Scripts::Managers::LevelSelect::LevelContainerManager::QuestionTypes;
    static std::span<const std::pair<std::string_view, Q>> Values() {
        static constexpr std::array<std::pair<std::string_view, Q>, 6> values{{{"Arithmetic", Q::Arithmetic},
                                                                               {"Equation", Q::Equation},
                                                                               {"Geometry", Q::Geometry},
                                                                               {"Logic", Q::Logic},
                                                                               {"Memory", Q::Memory},
                                                                               {"Sequences", Q::Sequences}}};
        return values;
    }
};
