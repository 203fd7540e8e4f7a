/*
 * Ties a wall object to its cell both ways: the cell holds it in an edge slot, and the wall hangs
 * under the cell's transform.
 */
#include "maze/maze_cell_edge.h"

#include "engine/clone_map.h"
#include "engine/game_object.h"
#include "engine/ref_visitor.h"
#include "maze/maze_cell.h"
#include "maze/maze_directions.h"

namespace corridors {

void MazeCellEdge::Initialize(MazeCell* cell_, MazeCell* otherCell_, MazeDirection direction_) {
  cell = eng::Ref<MazeCell>(cell_);
  otherCell = eng::Ref<MazeCell>(otherCell_);
  direction = direction_;
  // Without a cell the values stay recorded, but nothing is registered or placed.
  if (!cell_) return;
  cell_->SetEdge(direction_, this);
  eng::Transform& t = transform();
  t.setParent(&cell_->transform(), false);
  t.localPosition = glm::vec3(0.0f);
  t.localRotation = MazeDirections::ToRotation(direction_);
}

void MazeCellEdge::refs(eng::RefVisitor& v) {
  v("cell", cell);
  v("otherCell", otherCell);
}

}  // namespace corridors
