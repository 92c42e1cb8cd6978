/*
 * Gives each start call its own coroutine, which waits and then fires the event.
 */
#include "game/animation/delayer.h"

namespace Animation {

void Delayer::Bind(Engine::ClassBinder<Delayer>& b) {
    b.Field("delayTime", &Delayer::delayTime)
        .Field("delayedAction", &Delayer::delayedAction)
        .Operation("StartDelayEvent", &Delayer::StartDelayEvent);
}

void Delayer::StartDelayEvent() { StartRoutine(DelayEventCoroutine(delayTime)); }

Engine::Routine Delayer::DelayEventCoroutine(float delay) {
    co_await Engine::WaitForSeconds(delay);
    // Read after the wait, unlike the delay, so the event fires as it stands then.
    delayedAction.Invoke();
}

}  // namespace Animation
