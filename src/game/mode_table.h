#pragma once
// The difficulty modes, one row each, in mode order (mode 0 first). Everything the game
// knows about a difficulty is here: its names, its levels' size and path lengths, its
// stored keys and its colours. The menu, the play scene, the progress, the command
// line, the level catalogue and the level generator all read this table, so a new
// difficulty is a new row (and its levels in level_data.cpp, which the generator
// writes from the row).
#include <vector>

#include <glm/vec4.hpp>

namespace corridors {

struct ModeLayout {
  int width;   // columns
  int height;  // rows
  int beginX;  // start cell, column 0
  int beginY;
  int endX;  // exit cell, last column
  int endY;
};

struct Mode {
  const char* name;              // "Easy": the menu's label, the play label, "LevelEasy1"...
  const char* button;            // the menu's button, named after its handler: "ButtonEasy"
  const char* progressKey;       // completed count, and base key of the star array: "LEVEL_EASY"
  const char* bestTimeKey;       // base key of the best times: "BEST_TIME_EASY"
  const char* bestSlidesKey;     // base key of the fewest slides: "BEST_SLIDES_EASY"
  ModeLayout layout;             // the same for every level of the mode
  std::vector<int> hintLengths;  // per level, in order: HintArray length; one per level
  glm::vec4 accent;              // the menu's button
  unsigned stageTop;             // the play scene's stage, RGBA
  unsigned stageSide;
  bool daily;  // the daily maze borrows this mode's size, stage and views

  int levelCount() const { return static_cast<int>(hintLengths.size()); }
};

// Every mode, mode 0 first.
const std::vector<Mode>& modes();
int modeCount();
// Null outside 0..modeCount() - 1.
const Mode* modeAt(int mode);
// The number of levels of a mode; 0 outside the table.
int levelCount(int mode);
// The most levels any mode has (the level panel's button count, the command line's range).
int maxLevelCount();
// The mode whose size, stage and camera views the daily maze borrows.
int dailyMode();

}  // namespace corridors
