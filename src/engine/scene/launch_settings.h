// What the command line asked of one run, for the game's components to read
// through Runtime::Service<LaunchSettings>(); the service is absent when the
// run asked nothing. Set before the first scene loads, read-only after.
#pragma once

#include <string>

namespace Engine {

struct LaunchSettings {
    // Language code whose texts this run shows instead of the stored one
    // (--language); the stored choice stays as it is.
    std::string language;
};

}  // namespace Engine
