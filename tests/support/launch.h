// The managers a launch creates, as the game's intro scene carries them (game
// state, texts, sound), without the rest of the intro: its title card, the ads
// and the initializer that would go on to a level. For the tests that play a
// real level scene the way the game reaches it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace Engine {

// The intro's top-level objects of these names, as scene text; a name the
// intro lacks is a test failure.
std::string IntroObjects(const std::vector<std::string>& names);

class LaunchTest : public ::testing::Test {
protected:
    static inline const std::vector<std::string> Managers = {"GameManager", "LocalizationManager", "AudioManager"};

    // A fresh silent sound backend, the managers loaded as the intro (build
    // index 0) and one frame, so that every one of them has started.
    void Launch(const std::vector<std::string>& managers = Managers);

    Harness h;
};

}  // namespace Engine
