/*
 * Runs the opener through std::async and keeps its future, which is the only state here: while it
 * is valid, nothing has been handed over. HandOver polls it without blocking and empties it with
 * get(), so after the first true every later call returns true at once.
 */
#include "engine/audio/audio_opening.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace Engine {

AudioOpening::AudioOpening(Opener open) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::launch launch = std::launch::deferred;
#else
    constexpr std::launch launch = std::launch::async;
#endif
    _opening = std::async(launch, std::move(open));
}

AudioOpening::~AudioOpening() {
    if (_opening.valid()) _opening.wait();
}

bool AudioOpening::HandOver(AudioSystem& audio) {
    if (!_opening.valid()) return true;
    // A deferred future answers deferred, not timeout, so it passes this test and get() runs the
    // opener on the calling thread.
    if (_opening.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
    std::string failure;
    try {
        std::unique_ptr<AudioBackend> backend = _opening.get();
        if (backend) {
            audio.SetBackend(std::move(backend));
            return true;
        }
        failure = "no backend came back";
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an unknown failure";
    }
    Log::Error("Audio: the sound device could not be opened (" + failure + "); the game plays silently");
    return true;
}

}  // namespace Engine
