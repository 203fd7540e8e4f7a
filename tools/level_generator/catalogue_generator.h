#pragma once
// Makes the data of all sixty built-in levels, the same on every run and machine.
#include <string>
#include <vector>

#include "maze_tree.h"

struct GeneratedLevel {
  int mode = 0;
  int level = 0;
  std::vector<std::vector<int>> masks;  // [row][column] wall masks
  int beginX = 0, beginY = 0, endX = 0, endY = 0;
  std::vector<int> hintArray;
  MazeStats stats;
  bool copied = false;     // taken from the shipped LevelEasy1, not grown
  int newestPerMille = 0;  // growth setting of the chosen attempt
  int naturalCells = 0;    // path cells of the grown tree before reshaping
};

// Grows the best of a fixed set of attempts for one level (LevelEasy1 is copied).
// False with a reason when no attempt passes every level check.
bool generateLevel(int mode, int level, GeneratedLevel& out, std::string& error);

// All levels in mode then level order.
bool generateCatalogue(std::vector<GeneratedLevel>& out, std::string& error);

// The text of src/maze/levels/level_data.cpp.
std::string levelDataSource(const std::vector<GeneratedLevel>& levels);

// Rows of the maze drawn in text, path cells marked, for looking a level over.
std::string drawLevel(const GeneratedLevel& level);
