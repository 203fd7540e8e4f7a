#pragma once
// One side object of a cell (a wall). `otherCell` is the cell the build's neighbour test
// found, which lies on the side opposite `direction`, not across the wall.
#include "engine/component.h"
#include "maze/maze_direction.h"

namespace corridors {

class MazeCell;

class MazeCellEdge : public eng::Component {
 public:
  eng::Ref<MazeCell> cell;
  eng::Ref<MazeCell> otherCell;
  MazeDirection direction = MazeDirection::North;

  // Records the three values, registers with the cell and becomes its child at the
  // cell's centre, turned onto the side `direction`.
  virtual void Initialize(MazeCell* cell, MazeCell* otherCell, MazeDirection direction);
  virtual void OnPlayerEntered() {}
  virtual void OnPlayerExited() {}

  void refs(eng::RefVisitor& v);
};

}  // namespace corridors
