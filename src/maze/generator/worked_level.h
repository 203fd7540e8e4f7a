#pragma once
// LevelEasy1 as the game has always shipped it; the generator copies it
// unchanged instead of growing a maze for that slot.
#include <vector>

namespace corridors {

struct WorkedLevel {
  const char* const* rows;
  int rowCount;
  std::vector<int> hintArray;  // (row, column) pairs sorted by row then column
};

const WorkedLevel& workedLevelEasy1();

}  // namespace corridors
