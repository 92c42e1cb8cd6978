// The ground the level-script tables share: a table row names a level (an int
// `level`, and a `seed` when the level's scripts need another than its number),
// the fixture plays tests/scripts/levels/level_<N>_<kind>.txt through the game
// binary and reads the level_<N>_<what>.json dumps the script wrote, and the
// checks say what every solved and every failed level shows.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/level_run.h"

namespace Engine {

std::string LevelFileName(int level, const std::string& what);  // level_<N>_<what>

// A solved level: its own finish on screen (the level-finished panel, or on
// the last level the one saying more are coming), no wrong-answer panel, no
// life lost.
void ExpectSolvedCleanly(const nlohmann::json& solved, int level);

// A failed level: still the same level, unfinished, exactly one life down.
void ExpectFailedWithOneLifeLost(const nlohmann::json& failed, int level);

template <typename Case>
class LevelScriptTest : public ::testing::TestWithParam<Case> {
protected:
    int Level() const { return this->GetParam().level; }
    int Seed() const {
        if constexpr (requires(const Case& c) { c.seed; }) {
            return this->GetParam().seed;
        } else {
            return Level();
        }
    }
    bool Play(const std::string& kind) { return game.Play(Level(), LevelFileName(Level(), kind) + ".txt", {.seed = Seed()}); }
    nlohmann::json Dump(const std::string& what) const { return game.Dump(LevelFileName(Level(), what) + ".json"); }

    LevelRun game;
};

// "Level<N>", the cases' names in the test list.
template <typename Case>
std::string LevelCaseName(const ::testing::TestParamInfo<Case>& info) {
    return "Level" + std::to_string(info.param.level);
}

}  // namespace Engine
