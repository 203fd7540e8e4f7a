#pragma once
// Which way each solution-path cell leads: toward the next path cell on the way to the
// exit, found by walking the open sides among path cells back from the exit (the
// level's path pairs are sorted by row, not in walking order).
#include <vector>

#include "maze/maze_direction.h"

namespace corridors {

class Level;

// One direction per (row, column) pair of level.HintArray, in the same order. The exit
// cell leads East, out of the maze; a pair that no open way joins to the exit, or that
// lies outside the grid, gets None.
std::vector<MazeDirection> hintHeadings(const Level& level);

}  // namespace corridors
