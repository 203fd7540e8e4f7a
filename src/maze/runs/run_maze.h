#pragma once
// The walls, start and exit of the maze a code names, as a run is checked on them.
#include <string>

#include "maze/codes/maze_code.h"
#include "maze/runs/run_check.h"

namespace corridors {

// False with one line when the maze cannot be made here (a lab maze in this build).
bool runMazeOf(const MazeCode& code, RunMaze& out, std::string& error);

}  // namespace corridors
