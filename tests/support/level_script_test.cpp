/*
 * Names a level's script and dump files, and checks a parsed dump for what a solved or a failed
 * level must show.
 */
#include "support/level_script_test.h"

namespace Engine {

std::string LevelFileName(int level, const std::string& what) {
    return "level_" + std::to_string(level) + "_" + what;
}

void ExpectSolvedCleanly(const nlohmann::json& solved, int level) {
    EXPECT_EQ(solved["scene"]["buildIndex"], level);
    EXPECT_TRUE(Shows(solved, "/Canvas/Menu/LevelFinishPanel") || Shows(solved, "/Canvas/Menu/NewLevelsComingSoonPanel"))
        << "level " << level << " shows its finish";
    EXPECT_FALSE(Shows(solved, "/Canvas/Menu/WrongAnswerPanel"));
    // Only the key's absence passes: any stored count fails, whatever its value.
    EXPECT_FALSE(HasPreference(solved, "livesLeft")) << "solved without losing a life";
}

void ExpectFailedWithOneLifeLost(const nlohmann::json& failed, int level) {
    EXPECT_EQ(failed["scene"]["buildIndex"], level);
    EXPECT_FALSE(Shows(failed, "/Canvas/Menu/LevelFinishPanel"));
    // The fallback -1 can never equal 29, so a dump without the key fails too.
    EXPECT_EQ(IntPreference(failed, "livesLeft", -1), 29) << "exactly one life lost";
}

}  // namespace Engine
