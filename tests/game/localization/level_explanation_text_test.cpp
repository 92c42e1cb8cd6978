#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "support/harness.h"

namespace Resources::Scripts::Localization {
namespace {

// The explanation card of a real level shows the level's punch line in the
// stored language, not the English text the scene file carries.
TEST(LevelExplanationTextTest, ShowsThePunchLineOfTheStoredLanguage) {
    Engine::Harness h;
    h.Prefs().SetString("language", "de");
    ASSERT_TRUE(h.Scenes().LoadSceneList(h.GetAssets()));
    h.Scenes().LoadScene(0);
    h.Scenes().LoadScene(1);
    Engine::SceneObject* explanation = h.Scenes().FindByName("Explanation", true);
    ASSERT_NE(explanation, nullptr);
    auto* text = explanation->FindChild("Text")->GetComponent<Engine::Text>();
    EXPECT_EQ(text->text, "Jeder Monat hat einen 28. Tag, also haben alle 12 Monate 28 Tage.");
}

}  // namespace
}  // namespace Resources::Scripts::Localization
