/*
 * Keeps one floor tile per tinted cell in a map keyed by column and row. The map decides whether a
 * cell is tinted, so repeating a call with the same `on` changes nothing.
 */
#include "maze/trail.h"

#include <string>

#include "assets/trail_assets.h"
#include "engine/log.h"
#include "maze/maze.h"

namespace corridors {

Trail* Trail::of(const Maze* maze) { return maze ? maze->gameObject()->getComponent<Trail>() : nullptr; }

void Trail::setTinted(IntVector2 cell, IntVector2 size, bool on) {
  const std::pair<int, int> key{cell.x, cell.z};
  auto it = tiles_.find(key);
  if (!on) {
    if (it == tiles_.end()) return;
    // The tile may already be gone; its entry is erased either way.
    if (eng::GameObject* tile = it->second.get()) eng::destroy(tile);
    tiles_.erase(it);
    return;
  }
  if (it != tiles_.end()) return;
  eng::GameObject* tile = eng::instantiate(tileProto.get(), gameObject());
  if (!tile) {
    // Nothing is recorded, so a later call for this cell tries again.
    eng::logError("Trail: no tile template");
    return;
  }
  // In a maze 10 wide, column 0 lies at x = -4.5 and column 9 at 4.5; z falls as the row grows.
  tile->name = "Trail " + std::to_string(cell.x) + ", " + std::to_string(cell.z);
  // Laid out as the maze lays out its cells.
  tile->transform().localPosition =
      glm::vec3(static_cast<float>(cell.x) - static_cast<float>(size.x) * 0.5f + 0.5f, trail_look::kHeight,
                -static_cast<float>(cell.z) - static_cast<float>(size.z) * 0.5f + 0.5f);
  tiles_.emplace(key, eng::Ref<eng::GameObject>(tile));
}

int trailState(const Maze* live) {
  const Trail* t = Trail::of(live);
  return t ? t->cellCount() : 0;
}

}  // namespace corridors
