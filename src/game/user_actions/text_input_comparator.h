// TextInputComparator: judges several text labels at once, each against the
// expected text at its own position in correctInputValues (entry i belongs to
// label i). CheckAnswers stops at the first label that differs and invokes
// someAnswersAreWrong; when none differs, also for an empty list, it invokes
// allAnswersAreCorrect. Texts are compared in their answer form
// (answer_text.h): case and blanks count, but digits typed on any keyboard
// match the plain ones. A label that is missing, or one without an expected
// text, is logged and counts as wrong. Keeps no state. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "engine/ui/text.h"

namespace Resources::Scripts {

class TextInputComparator : public Engine::SceneComponent {
public:
    std::vector<Engine::Ref<Engine::Text>> textInputs;
    std::vector<std::string> correctInputValues;
    Engine::SceneEvent someAnswersAreWrong;
    Engine::SceneEvent allAnswersAreCorrect;

    static void Bind(Engine::ClassBinder<TextInputComparator>& b);

    void CheckAnswers();

private:
    bool LabelMatches(std::size_t index) const;
};

}  // namespace Resources::Scripts
