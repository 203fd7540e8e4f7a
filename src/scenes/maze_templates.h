#pragma once

namespace corridors {

// The maze's templates as a scene editor would hold them: the cell, wall, marker,
// hint-marker set and hint-marker templates under one template root "Maze Templates",
// and the maze template whose fields point at them.
class Maze;

// Makes the templates (again) in the current world; returns the maze template's Maze.
Maze* createMazeTemplates();

}  // namespace corridors
