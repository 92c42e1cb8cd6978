/*
 * Plays a recorded melody while its keys light up in time, then collects the player's taps as note
 * codes and judges them after a pause. The marking runs on routines: one per note marks the key
 * and then starts a second that unmarks it, while another lifts the blocker. Tapping and judging
 * share _playedNoteCodes, which the key operations fill and OnFrame empties, so an empty list
 * means that no attempt is under way. OnStart has to run before the first tap, because it builds
 * the clip list that turns a tapped clip into its code.
 */
#include "game/levels/piano/music_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/managers/audio_manager.h"

namespace Resources::Scripts::Levels::Level10 {

using Resources::Scripts::Managers::AudioManager;

// The strings are the names the scene data uses for these members, so renaming a member here must
// leave its string as it is.
void MusicManager::Bind(Engine::ClassBinder<MusicManager>& b) {
    b.Field("melodyLabel", &MusicManager::melodyLabel)
        .Field("melodyToPlay", &MusicManager::melodyToPlay)
        .Field("playMelodyButton", &MusicManager::playMelodyButton)
        .Field("allowedMelodyRepeatTimes", &MusicManager::allowedMelodyRepeatTimes)
        .Field("noteImages", &MusicManager::noteImages)
        .Field("cNote", &MusicManager::cNote)
        .Field("dNote", &MusicManager::dNote)
        .Field("eNote", &MusicManager::eNote)
        .Field("fNote", &MusicManager::fNote)
        .Field("gNote", &MusicManager::gNote)
        .Field("aNote", &MusicManager::aNote)
        .Field("bNote", &MusicManager::bNote)
        .Field("c1Note", &MusicManager::c1Note)
        .Field("d1Note", &MusicManager::d1Note)
        .Field("e1Note", &MusicManager::e1Note)
        .Field("f1Note", &MusicManager::f1Note)
        .Field("csNote", &MusicManager::csNote)
        .Field("dsNote", &MusicManager::dsNote)
        .Field("fsNote", &MusicManager::fsNote)
        .Field("gsNote", &MusicManager::gsNote)
        .Field("asNote", &MusicManager::asNote)
        .Field("cs1Note", &MusicManager::cs1Note)
        .Field("ds1Note", &MusicManager::ds1Note)
        .Field("melodyNotes", &MusicManager::melodyNotes)
        .Field("notePressTimings", &MusicManager::notePressTimings)
        .Field("noteHoldTimings", &MusicManager::noteHoldTimings)
        .Field("melodyPlayedSuccessfully", &MusicManager::melodyPlayedSuccessfully)
        .Field("melodyPlayedWrong", &MusicManager::melodyPlayedWrong)
        .Field("pianoBlocker", &MusicManager::pianoBlocker)
        .Field("listeningIndicator", &MusicManager::listeningIndicator)
        .Operation("PlayMelody", &MusicManager::PlayMelody)
        .Operation("PlayLastMelody", &MusicManager::PlayLastMelody)
        .Operation("CNote_Play", &MusicManager::CNote_Play)
        .Operation("DNote_Play", &MusicManager::DNote_Play)
        .Operation("ENote_Play", &MusicManager::ENote_Play)
        .Operation("FNote_Play", &MusicManager::FNote_Play)
        .Operation("GNote_Play", &MusicManager::GNote_Play)
        .Operation("ANote_Play", &MusicManager::ANote_Play)
        .Operation("BNote_Play", &MusicManager::BNote_Play)
        .Operation("C1Note_Play", &MusicManager::C1Note_Play)
        .Operation("D1Note_Play", &MusicManager::D1Note_Play)
        .Operation("E1Note_Play", &MusicManager::E1Note_Play)
        .Operation("F1Note_Play", &MusicManager::F1Note_Play)
        .Operation("CSNote_Play", &MusicManager::CSNote_Play)
        .Operation("DSNote_Play", &MusicManager::DSNote_Play)
        .Operation("FSNote_Play", &MusicManager::FSNote_Play)
        .Operation("GSNote_Play", &MusicManager::GSNote_Play)
        .Operation("ASNote_Play", &MusicManager::ASNote_Play)
        .Operation("CS1Note_Play", &MusicManager::CS1Note_Play)
        .Operation("DS1Note_Play", &MusicManager::DS1Note_Play);
}

void MusicManager::OnStart() {
    // Code order: the position in this list is the note code a key reports.
    _audioNotes = {cNote,  dNote,  eNote,  fNote,  gNote,  aNote,  bNote,   c1Note,  d1Note,
                   e1Note, f1Note, csNote, dsNote, fsNote, gsNote, asNote, cs1Note, ds1Note};
    // The range tests come before the look-up, so noteImages is indexed only with a code it holds.
    // A bad code is logged and the level goes on; the marking later skips it.
    for (std::size_t i = 0; i < melodyNotes.size(); ++i) {
        int code = melodyNotes[i];
        if (code < 0 || static_cast<std::size_t>(code) >= noteImages.size() || !noteImages[code]) {
            Engine::Log::Error("MusicManager on " + Object()->Path() + ": melodyNotes[" + std::to_string(i) +
                               "] = " + std::to_string(code) + " names no key image; noteImages has " +
                               std::to_string(noteImages.size()) + " entries");
        }
    }
    // Longer timing lists pass this test, as their surplus entries are not read.
    if (notePressTimings.size() < melodyNotes.size() || noteHoldTimings.size() < melodyNotes.size()) {
        Engine::Log::Error("MusicManager on " + Object()->Path() +
                           ": notePressTimings and noteHoldTimings need an entry for each of the " +
                           std::to_string(melodyNotes.size()) + " melody notes");
    }
    ShowMelodyName();
    // A negative progress hides the indicator until the first tap.
    ShowListening(-1);
}

void MusicManager::OnFrame() {
    if (_playedNoteCodes.empty()) return;
    // Summed over the frames the level runs, so a pause behind a full-screen ad
    // (no frame calls then) is not counted; the tap's own frame adds nothing.
    if (Engine::Time::FrameCount() != _lastNoteFrame) _secondsSinceLastNote += Engine::Time::UnscaledDeltaTime();
    // The small allowance lets a sum of frame times that ends a rounding error short of the
    // threshold count as reached: 2.9999995 passes for 3. Until then the bar shows the share of
    // the pause gone by, so 1.5 seconds give 0.5.
    if (_secondsSinceLastNote + 1e-6 < MelodyFinishedPauseThreshold) {
        ShowListening(_secondsSinceLastNote / MelodyFinishedPauseThreshold);
        return;
    }
    // One attempt is every tap up to the pause; a wrong one is dropped and the
    // player may start again at once.
    ShowListening(-1);
    if (IsMusicPlayedCorrectly()) melodyPlayedSuccessfully.Invoke();
    else melodyPlayedWrong.Invoke();
    // Cleared after the events, so their handlers can still read the taps through PlayedNoteCodes.
    // Without this the next frame would judge the same taps again.
    _playedNoteCodes.clear();
}

void MusicManager::PlayMelody() {
    // Has to come first: it stops all routines of this component, so any later it would also
    // cancel the unblocking and the marking started below.
    StopPreviousPlay();
    if (Engine::SceneObject* blocker = pianoBlocker.Get()) {
        blocker->SetActive(true);
        // Without a clip the wait is zero seconds. Pressing play again during a melody starts the
        // wait afresh for the full length, as the earlier routine was stopped above.
        StartRoutine(UnblockPiano(melodyToPlay ? melodyToPlay->Length() : 0.0f));
    }
    ShowMelodyName();
    if (AudioManager::Instance && melodyToPlay) AudioManager::Instance->PlayAudioClip(melodyToPlay);
    // A play counts even when there is no clip to hear. With a limit of 3, the third press still
    // plays and then disables the button.
    ++_melodyRepeatTimes;
    // Equality, so a limit of 0 never takes the button away.
    if (_melodyRepeatTimes == allowedMelodyRepeatTimes) {
        if (Engine::Button* button = playMelodyButton.Get()) button->SetInteractable(false);
    }
    StartMarkingNotes(melodyNotes);
}

void MusicManager::PlayLastMelody() {
    StopPreviousPlay();
    if (AudioManager::Instance && melodyToPlay) AudioManager::Instance->PlayAudioClip(melodyToPlay);
    StartMarkingNotes(melodyNotes);
}

// Length and order must both match, while the rhythm of the taps plays no part. For the melody {0,
// 2, 4} both {0, 2} and {0, 2, 4, 4} are wrong.
bool MusicManager::IsMusicPlayedCorrectly() const { return _playedNoteCodes == melodyNotes; }

// Records the tap even when no sound can be played. Each tap restarts the pause, so an attempt may
// go on for as long as the taps keep coming.
void MusicManager::PlayNote(const Engine::AudioClipRef& clip) {
    if (AudioManager::Instance && clip) AudioManager::Instance->PlayAudioClip(clip);
    _playedNoteCodes.push_back(NoteCode(clip));
    _secondsSinceLastNote = 0;
    // OnFrame compares this with its own frame number. Keys are handled in the input phase, before
    // that frame's OnFrame, whose delta time covers time from before the tap.
    _lastNoteFrame = Engine::Time::FrameCount();
    ShowListening(0);
}

// Compares clips, not names. If two keys share a clip, the lower code is reported for both.
int MusicManager::NoteCode(const Engine::AudioClipRef& clip) const {
    auto it = std::find(_audioNotes.begin(), _audioNotes.end(), clip);
    return it == _audioNotes.end() ? -1 : static_cast<int>(it - _audioNotes.begin());
}

void MusicManager::StopPreviousPlay() {
    // Also drops a pending unblocking: a replay leaves the blocker as it is.
    StopAllRoutines();
    // Stopping the routines also drops the unmarking of keys that are lit at this moment, so every
    // key is reset by hand. Doing it after the stop means no waiting MarkNote can light one again.
    for (const auto& image : noteImages) {
        if (Engine::Image* key = image.Get()) SetMarked(*key, false);
    }
    if (AudioManager::Instance) AudioManager::Instance->StopAudioClip();
}

// Starts one routine per note at once, each with its delay counted from now. Press timings of 0.5,
// 0.25 and 1 mark the three notes at 0, 0.5 and 0.75 seconds; the last timing delays nothing.
void MusicManager::StartMarkingNotes(const std::vector<int>& notes) {
    float delay = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i >= notePressTimings.size() || i >= noteHoldTimings.size()) break;  // reported on start
        int code = notes[i];
        if (code >= 0 && static_cast<std::size_t>(code) < noteImages.size()) {
            StartRoutine(MarkNote(noteImages[code], delay, noteHoldTimings[i]));
        }
        // Added for a skipped code too, so the notes after it keep their time in the recording.
        delay += notePressTimings[i];
    }
}

// The blocker is looked up after the wait, so an object that went away in the meantime is simply
// skipped.
Engine::Routine MusicManager::UnblockPiano(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (Engine::SceneObject* blocker = pianoBlocker.Get()) blocker->SetActive(false);
}

// Takes its parameters by value because the routine runs on after its caller has returned, when a
// reference into the caller could dangle.
Engine::Routine MusicManager::MarkNote(Engine::Ref<Engine::Image> image, float delay, float holdTime) {
    co_await Engine::WaitForSeconds(delay);
    if (Engine::Image* key = image.Get()) SetMarked(*key, true);
    // The hold time counts from the marking and does not wait for the next note, so the marks of
    // neighbouring notes may overlap.
    StartRoutine(UnmarkNote(image, holdTime));
}

Engine::Routine MusicManager::UnmarkNote(Engine::Ref<Engine::Image> image, float holdTime) {
    co_await Engine::WaitForSeconds(holdTime);
    if (Engine::Image* key = image.Get()) SetMarked(*key, false);
}

// A key with children keeps its image colour, since only the first child is switched. A key
// without children goes back to white, not to the colour it had before it was marked.
void MusicManager::SetMarked(Engine::Image& image, bool marked) {
    Engine::SceneObject* key = image.Object();
    if (key && key->ChildCount() > 0) {
        if (Engine::SceneObject* highlight = key->GetChild(0)) highlight->SetActive(marked);
        return;
    }
    image.SetColor(marked ? MarkedColor : UnmarkedColor);
}

void MusicManager::ShowListening(double progress) {
    Engine::SceneObject* indicator = listeningIndicator.Get();
    if (!indicator) return;
    indicator->SetActive(progress >= 0);
    if (progress < 0) return;
    if (Engine::SceneObject* bar = indicator->GetChild(0)) {
        Engine::Vector3 scale = bar->LocalScale();
        // Only x changes, so the bar keeps its height and depth. The cap at 1 keeps it from
        // growing past its full width.
        bar->SetLocalScale({static_cast<float>(std::min(progress, 1.0)), scale.y, scale.z});
    }
}

// Without a clip the label keeps the text it has.
void MusicManager::ShowMelodyName() {
    Engine::SceneObject* label = melodyLabel.Get();
    if (!label || !melodyToPlay) return;
    if (Engine::Text* text = label->GetComponent<Engine::Text>()) text->SetText(melodyToPlay->Name());
}

}  // namespace Resources::Scripts::Levels::Level10
