/*
 * Each check starts from scratch and ends in a single event. CheckAnswers asks LabelMatches about
 * one index at a time; LabelMatches first settles which expected text applies, then lets
 * SameAnswer compare. The first false ends the walk, so a check logs at most one faulty entry.
 */
#include "game/user_actions/text_input_comparator.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/user_actions/answer_text.h"

namespace Resources::Scripts {

void TextInputComparator::Bind(Engine::ClassBinder<TextInputComparator>& b) {
    b.Field("textInputs", &TextInputComparator::textInputs)
        .Field("correctInputValues", &TextInputComparator::correctInputValues)
        .Field("someAnswersAreWrong", &TextInputComparator::someAnswersAreWrong)
        .Field("allAnswersAreCorrect", &TextInputComparator::allAnswersAreCorrect)
        .Operation("CheckAnswers", &TextInputComparator::CheckAnswers);
}

void TextInputComparator::CheckAnswers() {
    for (std::size_t i = 0; i < textInputs.size(); ++i) {
        if (!LabelMatches(i)) {
            someAnswersAreWrong.Invoke();
            // Leaving here keeps allAnswersAreCorrect from being invoked as well.
            return;
        }
    }
    allAnswersAreCorrect.Invoke();
}

bool TextInputComparator::LabelMatches(std::size_t index) const {
    const Engine::Text* label = textInputs[index].Get();
    if (!label) {
        Engine::Log::Error("TextInputComparator on " + Object()->Path() + ": text input " + std::to_string(index) +
                           " names no Text label; it counts as a wrong answer");
        return false;
    }
    // A label listed twice is judged by the expected text of its first place.
    std::size_t position = index;
    // With labels A, B, A, index 2 finds A at p = 0 and is compared with correctInputValues[0],
    // not [2].
    for (std::size_t p = 0; p < index; ++p) {
        if (textInputs[p].Get() == label) {
            position = p;
            break;
        }
    }
    // Tests the resolved position rather than index, so in A, B, A two expected values are enough.
    if (position >= correctInputValues.size()) {
        Engine::Log::Error("TextInputComparator on " + Object()->Path() + ": no correct input value for text input " +
                           std::to_string(position) + "; add one to correctInputValues");
        return false;
    }
    return UserActions::SameAnswer(label->text, correctInputValues[position]);
}

}  // namespace Resources::Scripts
