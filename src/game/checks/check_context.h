// What the game's content checks share: the input, the languages the game
// ships, their parsed files, and what the level pass learned about each level.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/content_check.h"

namespace Game::Checks {

constexpr const char* English = "en";
// An entry a scaffold wrote that nobody has filled in yet carries this member.
constexpr const char* UntranslatedMark = "untranslated";

struct LanguageFiles {
    std::string ui;         // "Localization/Ui/language_de.json"
    std::string questions;  // "Localization/Questions/language_de.json"
    nlohmann::json uiJson;  // discarded when missing or broken
    nlohmann::json questionsJson;
};

struct LevelFacts {
    int buildIndex = 0;
    std::string name;
    std::string file;
    std::string levelNumber;  // empty when the scene has no LevelManager
};

struct CheckContext {
    const Engine::ContentCheckInput& input;
    std::map<std::string, LanguageFiles> languages;       // by code; "en" first in checks
    std::vector<LevelFacts> levels;                        // filled by the level pass
    std::map<std::string, std::string> labelKeys;          // LocalizedText key -> where it is used

    void Fault(const std::string& line) const { input.fault(line); }
};

// Codes with a file in either Localization folder, codes that scene data passes
// to ChangeLanguage, and English; each with its two files read (or not).
void FindLanguages(CheckContext& context);
// Builds and starts every level scene in every language and checks what it shows.
void CheckLevels(CheckContext& context);
// Needs the level pass: which levels exist, and which keys the labels use.
void CheckLocalization(const CheckContext& context);
void CheckAudio(const CheckContext& context);

}  // namespace Game::Checks
