#pragma once
// One grid cell of the built maze: its coordinates, wall mask and the wall objects it made.
#include <array>

#include "engine/component.h"
#include "maze/int_vector2.h"
#include "maze/maze_direction.h"

namespace corridors {

class MazeCellEdge;

class MazeCell : public eng::ComponentT<MazeCell> {
 public:
  IntVector2 coordinates;
  // The wall object this cell made on each side (indexed by direction), or empty.
  std::array<eng::Ref<MazeCellEdge>, 4> edges;
  int initializedEdgeCount = 0;
  int value = 0;  // wall mask: 1 North, 2 East, 4 South, 8 West; a set bit is a wall

  MazeCellEdge* GetEdge(MazeDirection direction) const;
  void SetEdge(MazeDirection direction, MazeCellEdge* edge);
  bool IsFullyInitialized() const { return initializedEdgeCount == 4; }
  // A random side without an edge; throws std::logic_error when every side has one.
  MazeDirection RandomUninitializedDirection() const;

  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
