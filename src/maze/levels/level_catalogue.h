#pragma once
// Shape of the built-in catalogue: three modes of twenty levels, each mode with
// one grid size, one start and one exit. Shared by the levels, their checks and
// the generator that writes the level data.
#include <string>

constexpr int kModeCount = 3;       // 0 Easy, 1 Normal, 2 Hard
constexpr int kLevelsPerMode = 20;  // level numbers 1..20

struct ModeLayout {
  int width;   // columns
  int height;  // rows
  int beginX;  // start cell, column 0
  int beginY;
  int endX;    // exit cell, last column
  int endY;
};

// Null for a mode outside 0..2.
const ModeLayout* modeLayout(int mode);

// Number of integers in a level's HintArray (two per path cell); 0 outside the catalogue.
int expectedHintLength(int mode, int level);

// "LevelEasy1" ... "LevelHard20"; empty outside the catalogue.
std::string levelClassName(int mode, int level);

bool isCatalogueLevel(int mode, int level);
