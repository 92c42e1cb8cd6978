/*
 * Links the settings panel to the audio manager and to the device's link opener. At start the
 * volumes flow from AudioManager into the two sliders; later a volume flows the other way, from a
 * bound operation through SetMusicVolume or SetSoundFxVolume to the manager. The link operations
 * hand a string field straight to LinkOpener, except the problem report, whose link is put
 * together on each call.
 */
#include "game/managers/settings_manager.h"

#include "engine/core/link_opener.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Managers {

namespace {

// Gives nullptr both when the reference resolves to no object and when the object has no Slider,
// so callers need a single null test for either case.
Engine::Slider* SliderOn(const Engine::ObjectRef& object) {
    Engine::SceneObject* o = object.Get();
    return o != nullptr ? o->GetComponent<Engine::Slider>() : nullptr;
}

}  // namespace

void SettingsManager::Bind(Engine::ClassBinder<SettingsManager>& b) {
    // The quoted names are the keys scene data uses, so renaming one here means changing the
    // scenes too. One key is spelled moreApsLink, and scenes have to spell it the same way.
    b.Field("musicSlider", &SettingsManager::musicSlider)
        .Field("soundFxSlider", &SettingsManager::soundFxSlider)
        .Field("rateAppLink", &SettingsManager::rateAppLink)
        .Field("shareAppLink", &SettingsManager::shareAppLink)
        .Field("moreApsLink", &SettingsManager::moreApsLink)
        .Field("emailLink", &SettingsManager::emailLink)
        .Field("privacyPolicyLink", &SettingsManager::privacyPolicyLink)
        .Field("followUsLink", &SettingsManager::followUsLink);
    b.Operation("SetMusicVolume", &SettingsManager::SetMusicVolume)
        .Operation("SetSoundFxVolume", &SettingsManager::SetSoundFxVolume)
        .Operation("RateApp", &SettingsManager::RateApp)
        .Operation("ShareApp", &SettingsManager::ShareApp)
        .Operation("GoToMoreApps", &SettingsManager::GoToMoreApps)
        .Operation("ReportAProblem", &SettingsManager::ReportAProblem)
        .Operation("GoToPrivacyPolicyPage", &SettingsManager::GoToPrivacyPolicyPage)
        .Operation("GoToFollowUsPage", &SettingsManager::GoToFollowUsPage);
}

void SettingsManager::OnStart() {
    const AudioManager* audio = AudioManager::Instance;
    // Without an audio manager there are no volumes to show, so the sliders keep the values they
    // came with.
    if (audio == nullptr) return;
    Engine::Slider* music = SliderOn(musicSlider);
    Engine::Slider* soundFx = SliderOn(soundFxSlider);
    if (music == nullptr || soundFx == nullptr) {
        // Reports the wiring error but goes on: if just one slider is missing, the other is still
        // placed below.
        Engine::Log::Error("SettingsManager " + Object()->Path() + ": musicSlider and soundFxSlider need a Slider");
    }
    // Placing the sliders mirrors the stored volumes; it is not a change by the
    // player, so it does not go back through the audio manager.
    if (music != nullptr) music->SetValueWithoutNotify(audio->previousMusicVolume);
    if (soundFx != nullptr) soundFx->SetValueWithoutNotify(audio->previousSoundFxVolume);
}

void SettingsManager::SetMusicVolume(float volume) {
    // With no audio manager the change is dropped. The value is passed on as received, with no
    // clamping here.
    if (AudioManager::Instance != nullptr) AudioManager::Instance->UpdateMusicVolume(volume);
}

void SettingsManager::SetSoundFxVolume(float volume) {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->UpdateSoundFxVolume(volume);
}

// Links go to the device as they are, an empty one included.
void SettingsManager::RateApp() { Engine::LinkOpener::Open(rateAppLink); }
void SettingsManager::ShareApp() { Engine::LinkOpener::Open(shareAppLink); }
void SettingsManager::GoToMoreApps() { Engine::LinkOpener::Open(moreApsLink); }
void SettingsManager::ReportAProblem() { Engine::LinkOpener::Open(ReportLink()); }
void SettingsManager::GoToPrivacyPolicyPage() { Engine::LinkOpener::Open(privacyPolicyLink); }
void SettingsManager::GoToFollowUsPage() { Engine::LinkOpener::Open(followUsLink); }

// The address sits between scheme and query. The spaces in ReportQuery, as in "Problem Report",
// stay plain spaces, and an empty emailLink still gives a link that starts "mailto:?subject=".
std::string SettingsManager::ReportLink() const { return std::string(MailtoScheme) + emailLink + ReportQuery; }

}  // namespace Resources::Scripts::Managers
