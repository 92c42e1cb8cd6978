/*
 * Ties the start of a level scene to the game state and fills its header. OnStart reports the
 * active build index to the GameManager, finds the two labels and has ShowDescription write the
 * localised texts; OnPreview fills the same labels but leaves the progress alone and logs nothing.
 * ShowDescription uses both label pointers unchecked, so a caller must have found them first. The
 * music operations, bound for scene data, pass a fade on to the AudioManager.
 */
#include "game/managers/level_manager.h"

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/managers/audio_manager.h"
#include "game/managers/game_manager.h"

namespace Resources::Scripts::Managers {

namespace {

// A null parent, a null child and a child without a Text all give null, so callers need only one
// test.
Engine::Text* LabelOfChild(Engine::SceneObject* parent, std::size_t index) {
    Engine::SceneObject* child = parent != nullptr ? parent->GetChild(index) : nullptr;
    return child != nullptr ? child->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace

void LevelManager::Bind(Engine::ClassBinder<LevelManager>& b) {
    b.Field("levelNumber", &LevelManager::levelNumber)
        .Field("levelDescription", &LevelManager::levelDescription)
        .Operation("MuteMusicSound", &LevelManager::MuteMusicSound)
        .Operation("UnmuteMusicSound", &LevelManager::UnmuteMusicSound);
}

void LevelManager::OnStart() {
    const int buildIndex = Object()->Scene()->ActiveSceneBuildIndex();
    // Comes before the label check, so a level with a broken header still counts as played and can
    // still unlock.
    if (GameManager::Instance != nullptr) GameManager::Instance->SetLastLevelPlayed(buildIndex);

    _caption = LabelOfChild(levelDescription.Get(), 0);
    _question = LabelOfChild(levelDescription.Get(), 1);
    // One missing label leaves both untouched, because ShowDescription writes the two together.
    if (_caption == nullptr || _question == nullptr) {
        Engine::Log::Error("LevelManager " + Object()->Path() +
                           ": levelDescription needs a text label on child 0 (caption) and child 1 (question)");
        return;
    }
    ShowDescription(buildIndex);
}

void LevelManager::OnPreview() {
    _caption = LabelOfChild(levelDescription.Get(), 0);
    _question = LabelOfChild(levelDescription.Get(), 1);
    if (_caption != nullptr && _question != nullptr) ShowDescription(Object()->Scene()->ActiveSceneBuildIndex());
}

void LevelManager::ShowDescription(int buildIndex) {
    if (LocalizationManager::Instance == nullptr) return;
    // No entry for this level: the scene's own texts stay, silently.
    const auto* entry = LocalizationManager::Instance->FindQuestion(levelNumber);
    if (entry == nullptr) return;
    // The number is always the build index, whatever the entry's id says.
    // Cased by the rules of the text's own language, not the device's: a
    // Turkish caption on a German phone still gets its dotted capital I.
    const std::string& language = LocalizationManager::Instance->currentLanguage;
    std::string caption = language.empty() ? Engine::Culture::ToUpper(entry->caption)
                                           : Engine::Culture::ToUpper(entry->caption, language);
    // Build index 7 with the caption "sum" reads "7. SUM"; the question below keeps its own
    // casing.
    _caption->SetText(Engine::Culture::FormatInt(buildIndex) + ". " + caption);
    _question->SetText(entry->question);
}

void LevelManager::MuteMusicSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->FadeOutBackgroundMusic(MusicFadeSeconds);
}

void LevelManager::UnmuteMusicSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->FadeInBackgroundMusic(MusicFadeSeconds);
}

}  // namespace Resources::Scripts::Managers
