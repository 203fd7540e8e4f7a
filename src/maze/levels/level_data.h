#pragma once
// Constant data of the built-in levels, as the generator writes it into level_data.cpp.
#include <cstdint>

#include "maze/levels/level_catalogue.h"

namespace corridors {

struct LevelData {
  const char* const* rows;  // rowCount strings, one upper-case hex wall mask per column
  int rowCount;
  int beginX, beginY;    // start cell (column, row)
  int endX, endY;        // exit cell (column, row)
  const std::uint8_t* hintArray;  // (row, column) pairs of the solution path, sorted by row then
                                  // column; bytes, as no maze is 256 cells wide or high
  int hintLength;                 // number of values in hintArray
};

// One mode's levels, level 1 first.
struct ModeLevelData {
  const LevelData* levels;
  int count;
};

// Indexed by mode, kLevelDataModes of them; defined in the generated level_data.cpp.
extern const ModeLevelData kLevelData[];
extern const int kLevelDataModes;

// Null outside the catalogue (or where the data lacks a level the mode table lists).
const LevelData* findLevelData(int mode, int level);

}  // namespace corridors
