/*
 * Registers the game's checks as one content check whose passes share a context.
 */
#include "game/checks/content_checks.h"

#include "game/checks/check_context.h"

namespace Game {

void RegisterContentChecks() {
    Engine::AddContentCheck("game", [](const Engine::ContentCheckInput& input) {
        Checks::CheckContext context{input, {}, {}, {}};
        // First, since CheckLevels and CheckLocalization loop over the languages it collects.
        Checks::FindLanguages(context);
        Checks::CheckAudio(context);
        Checks::CheckLevels(context);
        Checks::CheckLocalization(context);
    });
}

}  // namespace Game
