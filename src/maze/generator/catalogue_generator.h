#pragma once
// Makes the data of every built-in level of the mode table, the same on every run and machine.
#include <string>
#include <vector>

#include "maze/generator/maze_generator.h"

namespace corridors {

struct GeneratedLevel : GeneratedMaze {
  int mode = 0;
  int level = 0;
  bool copied = false;  // taken from the shipped LevelEasy1, not grown
};

// Grows the best of a fixed set of attempts for one level (LevelEasy1 is copied).
// False with a reason when no attempt passes every level check.
bool generateLevel(int mode, int level, GeneratedLevel& out, std::string& error);

// All levels in mode then level order.
bool generateCatalogue(std::vector<GeneratedLevel>& out, std::string& error);

}  // namespace corridors
