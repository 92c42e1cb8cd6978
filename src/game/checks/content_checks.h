// The game's part of --check-content: what a player would see. Each fault is
// one line naming the file, the object or entry, and what to fix:
//
// - the level list: a level without a known question type (its tile's icon);
// - each level scene, built and started as the game does in every language:
//   the level's parts (LevelManager, header, explanation, menu), texts that do
//   not fit their box at the smallest size they may be drawn at, and controls
//   that the raised bar covers when the tallest banner is up;
// - the localization files: a language the game can select without both files,
//   keys or entries that differ from English (missing, extra, empty, or still
//   marked "untranslated": true), levels without caption, question, hints or
//   explanation, user-interface keys the menu or a label needs;
// - the audio mixer and the parameters the volumes are set through.
#pragma once

namespace Game {
void RegisterContentChecks();
}
