// TextInputDetection: judges one text label against a list of accepted
// answers. CheckAnswer invokes inputEnteredCorrectly when the label's text
// equals one of correctAnswers, else inputEnteredWrong; a missing label is
// logged and counts as wrong. Texts are compared in their answer form
// (answer_text.h): case and blanks count, but digits typed on any keyboard
// match the plain ones. A riddle whose answer depends on the words of the
// player's language lists that language's answers in answersByLanguage: when
// the current language has an entry there, its answers replace
// correctAnswers (so another language's answer never passes). Keeps no
// state. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_event.h"
#include "engine/ui/text.h"

namespace Resources::Scripts::UserActions {

// The accepted answers in one language, by its code ("ru").
struct LanguageAnswers {
    std::string language;
    std::vector<std::string> answers;
};

class TextInputDetection : public Engine::SceneComponent {
public:
    std::vector<std::string> correctAnswers;
    std::vector<LanguageAnswers> answersByLanguage;  // default: none, correctAnswers in every language
    Engine::Ref<Engine::Text> currentAnswerText;
    Engine::SceneEvent inputEnteredWrong;
    Engine::SceneEvent inputEnteredCorrectly;

    static void Bind(Engine::ClassBinder<TextInputDetection>& b);

    void CheckAnswer();
    // The answers CheckAnswer accepts in the current language.
    const std::vector<std::string>& AcceptedAnswers() const;
};

}  // namespace Resources::Scripts::UserActions

namespace Engine {
// {"language": "ru", "answers": ["7"]}
template <>
struct FieldCodec<Resources::Scripts::UserActions::LanguageAnswers> {
    static bool Read(const nlohmann::json& j, Resources::Scripts::UserActions::LanguageAnswers& out,
                     const FieldContext& ctx);
    static void Remap(Resources::Scripts::UserActions::LanguageAnswers&, const Remapper&) {}
};
}  // namespace Engine
