// MusicManager: the play-it-back piano. A button plays a recorded melody while
// the keys it is made of light up one after another, and a blocker covers the
// keys for as long as the recording lasts. The player then taps the keys; once
// no key has been tapped for three seconds of real time (not counting time
// behind a full-screen ad, when the level is held), the taps are compared
// with the melody and exactly one of the two result events fires.
//
// Note codes are the positions of the 18 key clips in code order: the seven
// white keys C..B, the white keys C1..F1 an octave up, then the sharps
// C#, D#, F#, G#, A#, C#1, D#1. noteImages[k] is the key of code k. A key is
// marked by showing its object's first child, or, on a key without children,
// by tinting its image yellow.
//
// While taps are being collected the optional listeningIndicator shows, and
// the local x scale of its first child (a bar) fills from 0 to 1 over the
// pause, so the player sees the piano listen and when it will judge.
//
// Scene wiring: each key's button calls its <Key>Note_Play operation, the play
// button calls PlayMelody, and the two result events go to the in-level menu.
// Every sound goes through AudioManager::Instance. Main thread only; the key
// operations run in the input phase, the judging in the frame phase.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Resources::Scripts::Levels::Level10 {

class MusicManager : public Engine::SceneComponent {
public:
    static constexpr int KeyCount = 18;
    // Seconds of silence after the last tap before the taps are judged.
    static constexpr float MelodyFinishedPauseThreshold = 3.0f;
    static constexpr Engine::Color MarkedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Engine::Color UnmarkedColor{1.0f, 1.0f, 1.0f, 1.0f};

    // ---- scene fields
    Engine::ObjectRef melodyLabel;       // its Text shows the melody clip's name
    Engine::AudioClipRef melodyToPlay;   // its length is how long the keys stay blocked
    Engine::Ref<Engine::Button> playMelodyButton;
    int allowedMelodyRepeatTimes = 0;    // plays before the button goes dark; 0: no limit
    std::vector<Engine::Ref<Engine::Image>> noteImages;
    Engine::AudioClipRef cNote, dNote, eNote, fNote, gNote, aNote, bNote;
    Engine::AudioClipRef c1Note, d1Note, e1Note, f1Note;
    Engine::AudioClipRef csNote, dsNote, fsNote, gsNote, asNote, cs1Note, ds1Note;
    std::vector<int> melodyNotes;        // note codes in playing order
    std::vector<float> notePressTimings; // per note: seconds until the next note is marked
    std::vector<float> noteHoldTimings;  // per note: seconds the key stays marked
    Engine::SceneEvent melodyPlayedSuccessfully;
    Engine::SceneEvent melodyPlayedWrong;
    Engine::ObjectRef pianoBlocker;
    Engine::ObjectRef listeningIndicator;  // optional; shown while listening, child 0 the pause's bar

    static void Bind(Engine::ClassBinder<MusicManager>& b);

    // ---- lifecycle
    void OnStart() override;
    void OnFrame() override;

    // ---- operations wired in scene data
    void PlayMelody();
    // Replays with the marking only: no blocker, no play counted, label untouched.
    void PlayLastMelody();

    void CNote_Play() { PlayNote(cNote); }
    void DNote_Play() { PlayNote(dNote); }
    void ENote_Play() { PlayNote(eNote); }
    void FNote_Play() { PlayNote(fNote); }
    void GNote_Play() { PlayNote(gNote); }
    void ANote_Play() { PlayNote(aNote); }
    void BNote_Play() { PlayNote(bNote); }
    void C1Note_Play() { PlayNote(c1Note); }
    void D1Note_Play() { PlayNote(d1Note); }
    void E1Note_Play() { PlayNote(e1Note); }
    void F1Note_Play() { PlayNote(f1Note); }
    void CSNote_Play() { PlayNote(csNote); }
    void DSNote_Play() { PlayNote(dsNote); }
    void FSNote_Play() { PlayNote(fsNote); }
    void GSNote_Play() { PlayNote(gsNote); }
    void ASNote_Play() { PlayNote(asNote); }
    void CS1Note_Play() { PlayNote(cs1Note); }
    void DS1Note_Play() { PlayNote(ds1Note); }

    // ---- state, for tests and tools
    const std::vector<int>& PlayedNoteCodes() const { return _playedNoteCodes; }
    int MelodyRepeatTimes() const { return _melodyRepeatTimes; }
    bool IsMusicPlayedCorrectly() const;

private:
    void PlayNote(const Engine::AudioClipRef& clip);
    // The first position of the clip among the key clips; -1 when it is none of them.
    int NoteCode(const Engine::AudioClipRef& clip) const;
    void StopPreviousPlay();
    void StartMarkingNotes(const std::vector<int>& notes);
    Engine::Routine UnblockPiano(float seconds);
    Engine::Routine MarkNote(Engine::Ref<Engine::Image> image, float delay, float holdTime);
    Engine::Routine UnmarkNote(Engine::Ref<Engine::Image> image, float holdTime);
    static void SetMarked(Engine::Image& image, bool marked);
    void ShowMelodyName();
    // Shows the indicator with its bar at `progress` (0 to 1); below 0 hides it.
    void ShowListening(double progress);

    std::vector<Engine::AudioClipRef> _audioNotes;
    std::vector<int> _playedNoteCodes;
    int _melodyRepeatTimes = 0;
    // Unscaled seconds of running level since the last tap, and that tap's frame.
    double _secondsSinceLastNote = 0;
    std::uint64_t _lastNoteFrame = 0;
};

}  // namespace Resources::Scripts::Levels::Level10
