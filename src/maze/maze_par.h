#pragma once

namespace corridors {

// A level's par: the number of slides along its solution path, each slide running to the
// next junction or bend as movement does (Maze::getLongNextMazeCell).
class Maze;

// The par of the built maze, from its start cell to its exit; 0 when it has no way from
// one to the other (or is not built).
int solutionSlides(const Maze& maze);

}  // namespace corridors
