/*
 * Compares one label with a list of answers picked anew at each check. CheckAnswer takes the list
 * from AcceptedAnswers, which reads the current language from the LocalizationManager, and invokes
 * one of the two events. The FieldCodec at the end turns a JSON object into one entry of
 * answersByLanguage.
 */
#include "game/user_actions/text_input_detection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "game/localization/localization_manager.h"
#include "game/user_actions/answer_text.h"

namespace Resources::Scripts::UserActions {

void TextInputDetection::Bind(Engine::ClassBinder<TextInputDetection>& b) {
    b.Field("correctAnswers", &TextInputDetection::correctAnswers)
        .Field("answersByLanguage", &TextInputDetection::answersByLanguage)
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
    // A reference into this component's own lists, not a copy, so it holds only while those lists
    // stay unchanged.
    const std::vector<std::string>& answers = AcceptedAnswers();
    // An empty list accepts nothing, so the answer is then wrong.
    bool accepted = std::any_of(answers.begin(), answers.end(),
                                [&](const std::string& answer) { return SameAnswer(label->text, answer); });
    if (accepted) inputEnteredCorrectly.Invoke();
    else inputEnteredWrong.Invoke();
}

const std::vector<std::string>& TextInputDetection::AcceptedAnswers() const {
    const auto* localization = ::LocalizationManager::Instance;
    if (!localization) return correctAnswers;
    for (const LanguageAnswers& entry : answersByLanguage) {
        // The first entry for a language wins over later duplicates. An entry with no answers
        // still replaces correctAnswers and so accepts nothing.
        if (entry.language == localization->currentLanguage) return entry.answers;
    }
    return correctAnswers;
}

}  // namespace Resources::Scripts::UserActions

namespace Engine {

bool FieldCodec<Resources::Scripts::UserActions::LanguageAnswers>::Read(
    const nlohmann::json& j, Resources::Scripts::UserActions::LanguageAnswers& out, const FieldContext& ctx) {
    // The order matters: operator[] on a const json object requires the key to exist, so contains
    // has to be tested first.
    if (!j.is_object() || !j.contains("language") || !j["language"].is_string() || !j.contains("answers")) {
        ctx.Fault("expected {\"language\": code, \"answers\": [...]}, got " + JsonTypeName(j));
        return false;
    }
    // Filled aside and moved into out only at the end, so a failed read leaves out as it was.
    Resources::Scripts::UserActions::LanguageAnswers read;
    read.language = j["language"].get<std::string>();
    if (!FieldCodec<std::vector<std::string>>::Read(j["answers"], read.answers, ctx)) return false;
    out = std::move(read);
    return true;
}

}  // namespace Engine
