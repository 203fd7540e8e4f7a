#pragma once
// Constant data of one built-in level, as the generator writes it into level_data.cpp.
#include "maze/levels/level_catalogue.h"

struct LevelData {
  const char* const* rows;  // rowCount strings, one upper-case hex wall mask per column
  int rowCount;
  int beginX, beginY;  // start cell (column, row)
  int endX, endY;      // exit cell (column, row)
  const int* hintArray;  // (row, column) pairs of the solution path, sorted by row then column
  int hintLength;        // number of integers in hintArray
};

// Indexed [mode][level - 1]; defined in the generated level_data.cpp.
extern const LevelData kLevelData[kModeCount][kLevelsPerMode];

// Null outside the catalogue.
const LevelData* findLevelData(int mode, int level);
