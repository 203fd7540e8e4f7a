#pragma once
// Constant data of the built-in levels, as the generator writes it into level_data.cpp.
#include <cstdint>

#include "maze/levels/level_catalogue.h"

namespace corridors {

struct LevelData {
  const std::uint8_t* walls;  // east and south walls, two bits a cell (maze/levels/wall_bits.h)
  int width, height;          // columns, rows
  int beginX, beginY;         // start cell (column, row)
  int endX, endY;             // exit cell (column, row)
  // The solution path is the maze's one way from start to exit: found when the level is read.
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
