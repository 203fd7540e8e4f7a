#pragma once
// A wall object; its look comes from the wall template.
#include "maze/maze_cell_edge.h"

namespace corridors {

class MazeWall : public eng::ComponentT<MazeWall, MazeCellEdge> {};

}  // namespace corridors
