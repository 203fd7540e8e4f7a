#pragma once
// The tinted floor of the cells the player has been on: one tile object per cell, a
// child of the maze, so a restart or the next level (which destroy the maze) clears it.
// Which cells are tinted is the player's business (see player/slide_history.h).
#include <map>
#include <utility>

#include "engine/clone_map.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ref_visitor.h"
#include "maze/int_vector2.h"

namespace corridors {

class Maze;

class Trail : public eng::ComponentT<Trail> {
 public:
  // The trail on the maze's object; null without a maze or a trail.
  static Trail* of(const Maze* maze);

  eng::Ref<eng::GameObject> tileProto;  // one cell's tile, lying at y = 0

  // Shows or hides the tile of the cell (x = column, z = row) of a maze of `size`.
  void setTinted(IntVector2 cell, IntVector2 size, bool on);
  bool tinted(IntVector2 cell) const { return tiles_.count({cell.x, cell.z}) != 0; }
  int cellCount() const { return static_cast<int>(tiles_.size()); }

  void refs(eng::RefVisitor& v) { v("tileProto", tileProto); }

 private:
  std::map<std::pair<int, int>, eng::Ref<eng::GameObject>> tiles_;
};

// `trail` of the state output: the live maze's number of tinted cells (0 without one).
int trailState(const Maze* live);

}  // namespace corridors
