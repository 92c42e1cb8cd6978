/*
 * Forwards three operations without arguments, which scene data can connect to events, to the
 * audio manager. The instance is looked up again on each call, so no pointer is held here that
 * could outlive the manager.
 */
#include "game/managers/sound_effects.h"

#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Managers {

void SoundEffects::Bind(Engine::ClassBinder<SoundEffects>& b) {
    b.Operation("PlayClickSound", &SoundEffects::PlayClickSound)
        .Operation("PlayWinSound", &SoundEffects::PlayWinSound)
        .Operation("PlayLoseSound", &SoundEffects::PlayLoseSound);
}

void SoundEffects::PlayClickSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlayClickSound();
}

void SoundEffects::PlayWinSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlayWinSound();
}

void SoundEffects::PlayLoseSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlayLoseSound();
}

}  // namespace Resources::Scripts::Managers
