#include "game/user_actions/text_input_detection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/user_actions/answer_text.h"

namespace Resources::Scripts::UserActions {

void TextInputDetection::Bind(Engine::ClassBinder<TextInputDetection>& b) {
    b.Field("correctAnswers", &TextInputDetection::correctAnswers)
        .Field("currentAnswerText", &TextInputDetection::currentAnswerText)
        .Field("inputEnteredWrong", &TextInputDetection::inputEnteredWrong)
        .Field("inputEnteredCorrectly", &TextInputDetection::inputEnteredCorrectly)
        .Operation("CheckAnswer", &TextInputDetection::CheckAnswer);
}

void TextInputDetection::CheckAnswer() {
    const Engine::Text* label = currentAnswerText.Get();
    if (!label) {
        Engine::Log::Error("TextInputDetection on " + Object()->Path() +
                           ": currentAnswerText names no Text label; the answer counts as wrong");
        inputEnteredWrong.Invoke();
        return;
    }
    bool accepted = std::any_of(correctAnswers.begin(), correctAnswers.end(),
                                [&](const std::string& answer) { return SameAnswer(label->text, answer); });
    if (accepted) inputEnteredCorrectly.Invoke();
    else inputEnteredWrong.Invoke();
}

}  // namespace Resources::Scripts::UserActions
