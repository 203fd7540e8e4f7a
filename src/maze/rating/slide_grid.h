#pragma once
// A maze as wall masks with the game's slide rule on them: a slide runs to the first
// cell with a side open across the way, or to the last cell before a wall or the edge
// (as Maze::getLongNextMazeCell does on the built maze). For mazes that are not built:
// the lab's preview, the editor's live check, the rating, the command line.
#include <vector>

namespace corridors {

struct SlideGrid {
  int width = 0, height = 0;
  std::vector<int> masks;  // row by row: 1 N, 2 E, 4 S, 8 W; set = wall
  int begin = 0, end = 0;  // cells, z * width + x

  // Rows of masks and (column, row) start and exit; an empty grid when the rows are ragged
  // or the start or exit is off the grid.
  static SlideGrid fromRows(const std::vector<std::vector<int>>& rows, int beginX, int beginY, int endX, int endY);

  int cellCount() const { return width * height; }
  bool open(int cell, int dir) const { return (masks[static_cast<std::size_t>(cell)] & (1 << dir)) == 0; }
  // Direction 0 North, 1 East, 2 South, 3 West; -1 off the grid or through a wall.
  int step(int cell, int dir) const;
  // Where a slide from the cell stops; the cell itself when it cannot move that way.
  int slideEnd(int cell, int dir) const;
};

struct SlideRoute {
  bool solvable = false;
  int par = 0;             // fewest slides from the start to the exit
  int decisions = 0;       // stops on that route, the start included, with more than one new way on
  std::vector<int> stops;  // start, each stop, exit
};

// The best route by slides; on a tree it is the solution path's own slides.
SlideRoute bestSlideRoute(const SlideGrid& grid);

}  // namespace corridors
