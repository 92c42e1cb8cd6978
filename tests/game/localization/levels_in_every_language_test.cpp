// Every shipped scene loaded by the real loader in every shipped language:
// each label that takes its text from the user-interface file finds it, the
// level's question comes from the question file, and a multiple-choice
// question names its options by the letters its answer buttons show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_text.h"
#include "support/harness.h"

namespace Resources::Scripts::Localization {
namespace {

constexpr int LevelCount = 20;

void ForEachObject(const Engine::SceneManager& scenes, const std::function<void(Engine::SceneObject&)>& visit) {
    std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& o) {
        visit(o);
        for (const auto& child : o.Children()) walk(*child);
    };
    for (const auto& root : scenes.Roots()) walk(*root);
}

// Every LocalizedText, active or not, names a key of the loaded language, and
// no label shows the missing-text marker.
void ExpectEveryLabelFound(Engine::Harness& h) {
    const LocalizationManager& store = *LocalizationManager::Instance;
    ForEachObject(h.Scenes(), [&](Engine::SceneObject& o) {
        if (auto* localized = o.GetComponent<LocalizedText>()) {
            EXPECT_NE(store.GetLocalizedValue(localized->key), LocalizationManager::MissingTextString)
                << o.Path() << " key " << localized->key;
        }
        if (auto* label = o.GetComponent<Engine::Text>()) {
            EXPECT_EQ(label->text.find(LocalizationManager::MissingTextString), std::string::npos) << o.Path();
        }
    });
}

// The letters the answer buttons show, A to D in object order. A button that
// is still hidden fills its letter when it first shows, from its key.
std::vector<std::string> AnswerLetters(Engine::Harness& h) {
    std::vector<std::string> letters;
    ForEachObject(h.Scenes(), [&](Engine::SceneObject& o) {
        if (o.Name() != "Letter") return;
        if (auto* localized = o.GetComponent<LocalizedText>()) {
            letters.push_back(LocalizationManager::Instance->GetLocalizedValue(localized->key));
        } else if (auto* label = o.GetComponent<Engine::Text>()) {
            letters.push_back(label->text);
        }
    });
    return letters;
}

class LevelsInEveryLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelsInEveryLanguage, LabelsFindTheirTextsAndQuestionsNameTheButtonsLetters) {
    Engine::Harness h;
    h.Prefs().SetString("language", GetParam());
    ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
    h.Scenes().LoadScene(0);
    h.Step();
    ASSERT_NE(LocalizationManager::Instance, nullptr);
    ASSERT_EQ(LocalizationManager::Instance->currentLanguage, GetParam());
    ExpectEveryLabelFound(h);

    int multipleChoice = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        h.Scenes().LoadScene(level);
        h.Step();
        ExpectEveryLabelFound(h);

        const auto* entry = LocalizationManager::Instance->FindQuestion(std::to_string(level));
        ASSERT_NE(entry, nullptr);
        auto* question = h.Get<Engine::Text>("/Canvas/LevelElementsPanel/Header/Question");
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text, entry->question);

        std::vector<std::string> letters = AnswerLetters(h);
        if (letters.empty()) continue;
        ++multipleChoice;
        ASSERT_EQ(letters.size(), 4u);
        std::size_t from = 0;
        for (const std::string& letter : letters) {
            std::size_t at = entry->question.find(letter + ")", from);
            EXPECT_NE(at, std::string::npos) << "the question lists option " << letter << " after the one before";
            if (at != std::string::npos) from = at + 1;
        }
    }
    EXPECT_EQ(multipleChoice, 6) << "levels 1 to 5 and 12 ask with four lettered buttons";
    EXPECT_TRUE(h.Logs().ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelsInEveryLanguage, ::testing::Values("en", "de", "ru", "tr", "ja", "ar"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace Resources::Scripts::Localization
