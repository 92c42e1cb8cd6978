// riddlebox: parses the command line and hands over to the application runner.
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/install_layout.h"
#include "engine/app/options.h"
#include "engine/app/register_engine.h"
#include "game/checks/content_checks.h"
#include "game/register_game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Engine::ParseResult parsed = Engine::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "riddlebox: " << parsed.error << "\n(see riddlebox --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << Engine::OptionsHelp();
        return 0;
    }
    Engine::Options options = parsed.options;
    if (options.contentDir.empty()) options.contentDir = Engine::DefaultContentDir(RIDDLEBOX_CONTENT_DIR);
    // The engine's types first: game components may build on them.
    Engine::RegisterEngineComponents();
    Game::RegisterGameComponents();
    Game::RegisterContentChecks();
    return Engine::RunApp(options);
}
