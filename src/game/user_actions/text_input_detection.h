// TextInputDetection: judges one text label against a list of accepted
// answers. CheckAnswer invokes inputEnteredCorrectly when the label's text
// equals one of correctAnswers, else inputEnteredWrong; a missing label is
// logged and counts as wrong. Texts are compared in their answer form
// (answer_text.h): case and blanks count, but digits typed on any keyboard
// match the plain ones. Keeps no state. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "engine/ui/text.h"

namespace Resources::Scripts::UserActions {

class TextInputDetection : public Engine::SceneComponent {
public:
    std::vector<std::string> correctAnswers;
    Engine::Ref<Engine::Text> currentAnswerText;
    Engine::SceneEvent inputEnteredWrong;
    Engine::SceneEvent inputEnteredCorrectly;

    static void Bind(Engine::ClassBinder<TextInputDetection>& b);

    void CheckAnswer();
};

}  // namespace Resources::Scripts::UserActions
