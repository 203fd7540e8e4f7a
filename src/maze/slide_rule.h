#pragma once
// The slide rule: a slide runs from a cell towards a side to the first cell with a side
// open across the way, or to the last cell before a wall or the grid's edge. The built
// maze (Maze::getLongNextMazeCell) and the runs' check (maze/runs) both walk by it.
#include "maze/int_vector2.h"
#include "maze/maze_direction.h"

namespace corridors {

// `maskAt(IntVector2)` gives a cell's wall mask (1 N, 2 E, 4 S, 8 W; set = wall). Returns
// `from` itself when no step is possible.
template <typename MaskAt>
IntVector2 slideEnd(IntVector2 size, IntVector2 from, MazeDirection direction, MaskAt maskAt) {
  auto isOpen = [](int mask, MazeDirection d) { return (mask & (1 << static_cast<int>(d))) == 0; };
  int dx = 0, dz = 0;
  switch (direction) {
    case MazeDirection::East: dx = 1; break;
    case MazeDirection::West: dx = -1; break;
    case MazeDirection::South: dz = 1; break;
    case MazeDirection::North: dz = -1; break;
    default: return from;
  }
  const bool alongX = dx != 0;
  IntVector2 at = from;
  int mask = maskAt(at);
  for (;;) {
    const IntVector2 next(at.x + dx, at.z + dz);
    if (next.x < 0 || next.z < 0 || next.x >= size.x || next.z >= size.z) return at;
    if (!isOpen(mask, direction)) return at;
    at = next;
    mask = maskAt(at);
    if (alongX && (isOpen(mask, MazeDirection::North) || isOpen(mask, MazeDirection::South))) return at;
    if (!alongX && (isOpen(mask, MazeDirection::East) || isOpen(mask, MazeDirection::West))) return at;
  }
}

}  // namespace corridors
