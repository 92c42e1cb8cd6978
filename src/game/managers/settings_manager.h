// SettingsManager: the settings panel. Two sliders set the music and the
// sound-effect volumes in decibels through the audio manager (which applies
// them to the mixer and stores them), and six buttons hand a link to the
// device. The sliders' ranges are scene data and must hold the default
// volumes, -7 dB and -4 dB. The component keeps no state; the rating dialog
// reads rateAppLink from it. Main thread only.
#pragma once

#include <string>

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"

namespace Resources::Scripts::Managers {

class SettingsManager : public Engine::SceneComponent {
public:
    static constexpr const char* MailtoScheme = "mailto:";
    static constexpr const char* ReportQuery = "?subject=Problem Report&body=Please describe us your problem:";

    Engine::ObjectRef musicSlider;    // the object carrying the music Slider
    Engine::ObjectRef soundFxSlider;  // the object carrying the sound-effect Slider
    std::string rateAppLink;
    std::string shareAppLink;
    std::string moreApsLink;
    std::string emailLink;  // a bare address, without the scheme
    std::string privacyPolicyLink;
    std::string followUsLink;

    static void Bind(Engine::ClassBinder<SettingsManager>& b);

    // Places both sliders at the audio manager's current volumes.
    void OnStart() override;

    void SetMusicVolume(float volume);
    void SetSoundFxVolume(float volume);
    void RateApp();
    void ShareApp();
    void GoToMoreApps();
    void ReportAProblem();
    void GoToPrivacyPolicyPage();
    void GoToFollowUsPage();

    // The problem-report link, as handed to the device: nothing is encoded.
    std::string ReportLink() const;
};

}  // namespace Resources::Scripts::Managers
