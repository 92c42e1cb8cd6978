/*
 * Counts each contact before looking for the audio manager, so ClickCount rises even when no sound
 * can be played.
 */
#include "game/levels/chess_and_wheels/wheel_arrow_manager.h"

#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Levels::Level85 {

void WheelArrowManager::Bind(Engine::ClassBinder<WheelArrowManager>& /*b*/) {}

void WheelArrowManager::OnTriggerContactBegin(Engine::SceneComponent& /*otherCollider*/) {
    ++_clicks;
    if (Managers::AudioManager* audio = Managers::AudioManager::Instance) audio->PlayClickSound();
}

}  // namespace Resources::Scripts::Levels::Level85
