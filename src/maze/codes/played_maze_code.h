#pragma once
// The code of the maze being played, from the selection: a level, the daily maze or a
// given maze. "" without a live maze (outside the play scene).
#include <string>

#include <nlohmann/json.hpp>

#include "game/given_maze.h"
#include "maze/codes/maze_code.h"

namespace corridors {

class Maze;

std::string playedMazeCode(const Maze* live);
// Notes the selection's code as the maze is built (a win moves the selection on).
void rememberPlayedMazeCode();

// `maze` of the state output: {"code": CODE or null}.
nlohmann::json mazeCodeState(const Maze* live);

// `run` of the state output: after a win, the attempt's record as its run code; else null.
nlohmann::json runCodeState(const Maze* live);

// A hand-made maze as the play scene takes it.
GivenMazeData givenMazeOf(const HandMadeMaze& maze, const std::string& code);
// A maze lab maze, grown from its settings, as the play scene takes it.
GivenMazeData givenMazeOfLab(const LabSettings& settings, const std::string& code);

}  // namespace corridors
