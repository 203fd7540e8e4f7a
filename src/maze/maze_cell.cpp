/*
 * Keeps the wall objects a cell has registered, one slot per side, with a running count of
 * registrations that the random choice of a free side relies on.
 */
#include "maze/maze_cell.h"

#include <cstdlib>

#include <stdexcept>

#include "engine/clone_map.h"
#include "engine/engine.h"
#include "engine/ref_visitor.h"
#include "maze/maze_cell_edge.h"
#include "maze/maze_directions.h"

namespace corridors {

MazeCellEdge* MazeCell::GetEdge(MazeDirection direction) const {
  if (!MazeDirections::isDirection(direction)) return nullptr;
  return edges[static_cast<int>(direction)].get();
}

void MazeCell::SetEdge(MazeDirection direction, MazeCellEdge* edge) {
  if (!MazeDirections::isDirection(direction)) return;
  edges[static_cast<int>(direction)] = eng::Ref<MazeCellEdge>(edge);
  // Counts calls rather than filled slots, so a side is to be set once: the count sizes the draw
  // in RandomUninitializedDirection.
  initializedEdgeCount += 1;
}

MazeDirection MazeCell::RandomUninitializedDirection() const {
  // With edges on sides 0 and 2, a draw of 1 skips side 1 and returns side 3.
  int skips = eng::random().range(0, MazeDirections::Count - initializedEdgeCount);
  for (int i = 0; i < MazeDirections::Count; ++i) {
    if (edges[i]) continue;
    if (skips == 0) return static_cast<MazeDirection>(i);
    skips -= 1;
  }
#if defined(__cpp_exceptions)
  throw std::logic_error("MazeCell has no uninitialized directions left.");
#else
  std::abort();  // the page is built without exceptions; there a throw would end it too
#endif
}

void MazeCell::refs(eng::RefVisitor& v) { v("edges", edges); }

}  // namespace corridors
