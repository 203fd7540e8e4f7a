#pragma once
// Grows mazes: the best of a number of attempts, each a random spanning tree whose
// start-to-exit path is reshaped to the wanted length. The built-in levels (written once
// by the level generator tool) and the daily maze (made while the game runs) both come
// from here, so the same seed gives the same maze everywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "maze/generator/maze_tree.h"
#include "maze/levels/level_catalogue.h"

namespace corridors {

struct GeneratedMaze {
  std::vector<std::vector<int>> masks;  // [row][column] wall masks
  int beginX = 0, beginY = 0, endX = 0, endY = 0;
  std::vector<int> hintArray;  // (row, column) pairs sorted by row then column
  MazeStats stats;
  int newestPerMille = 0;  // growth setting of the chosen attempt
  int naturalCells = 0;    // path cells of the grown tree before reshaping
};

struct MazeRequest {
  ModeLayout layout;
  int targetCells = 0;  // cells on the solution path, both ends included; 0: as grown
  std::uint64_t seed = 0;
  int attempts = 1;
  int reshapeSteps = 20000;  // an attempt whose path is still off after this many swaps fails
};

// The best-scoring attempt that keeps every rule of a level. False with the last
// attempt's reason when none does.
bool generateMaze(const MazeRequest& request, GeneratedMaze& out, std::string& error);

// The maze a grown tree holds, from the layout's start to its exit.
GeneratedMaze mazeOfTree(const MazeTree& tree, const ModeLayout& layout, int newestPerMille, int naturalCells);

// The rules a level keeps, for a generated maze (expectedHintLength 0: any length).
std::vector<std::string> mazeProblems(const GeneratedMaze& maze, const ModeLayout& layout, int expectedHintLength);

std::string joinProblems(const std::vector<std::string>& problems);

}  // namespace corridors
