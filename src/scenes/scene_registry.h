#pragma once
#include <string>

namespace corridors {

// Registers the game's scenes ("Menu", "Scene") and its `state` keys with the engine.

void registerGameScenes();
// Opens the play scene on a selection, binding that mode's progress as the menu would.
bool openPlaySceneDirect(int mode, int level);
struct CalendarDate;
// Opens the play scene on the daily maze of that date.
bool openDailySceneDirect(const CalendarDate& date);
// Opens the maze of a maze code (a level, a daily or a hand-made maze). A code that does
// not read says why in one line and opens the menu.
bool openMazeCodeScene(const std::string& code);

}  // namespace corridors
