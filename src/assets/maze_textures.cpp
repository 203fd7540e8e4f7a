/*
 * Keeps the level textures in one cache, floors in slots 0 to 3 and walls in 4 to 7. A background
 * thread paints a whole set, idle frames add one at a time, or a getter paints what it misses. The
 * worker fills a set of its own, which collect() merges; the cache has no lock, so call the public
 * functions from one thread.
 */
#include "assets/maze_textures.h"

#include <array>
#include <future>

#include "assets/maze_assets.h"

namespace corridors {

namespace {

using Set = std::array<std::shared_ptr<eng::Texture>, 2 * maze_look::kMaterialCount>;  // floors, then walls

std::shared_ptr<eng::Texture> paintOne(int slot) {
  return slot < maze_look::kMaterialCount ? makeFloorTexture(slot) : makeWallTexture(slot - maze_look::kMaterialCount);
}

Set paintAll() {
  Set s;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) s[static_cast<std::size_t>(i)] = paintOne(i);
  return s;
}

std::future<Set>& preparing() {
  static std::future<Set> f;
  return f;
}

Set& painted() {
  static Set s;
  return s;
}

// The worker's set once it is done (waiting for it here if need be).
void collect() {
  // get() leaves the future invalid, so the merge happens once and later calls pass straight
  // through.
  if (preparing().valid()) {
    Set done = preparing().get();
    for (std::size_t i = 0; i < done.size(); ++i)
      if (!painted()[i]) painted()[i] = std::move(done[i]);
  }
}

std::shared_ptr<eng::Texture> get(int slot) {
  collect();
  auto& t = painted()[static_cast<std::size_t>(slot)];
  if (!t) t = paintOne(slot);
  return t;
}

int slotOf(int index) { return levelMaterialIndex(index); }

}  // namespace

void prepareMazeTexturesInBackground() {
  if (!preparing().valid() && !painted()[0]) preparing() = std::async(std::launch::async, paintAll);
}

bool paintNextMazeTexture() {
  if (preparing().valid()) return false;
  for (std::size_t i = 0; i < painted().size(); ++i)
    if (!painted()[i]) {
      painted()[i] = paintOne(static_cast<int>(i));
      // Painting slot 6 gives 7 < 8, true; painting slot 7 gives false at once.
      return i + 1 < painted().size();
    }
  return false;
}

std::shared_ptr<eng::Texture> paintedFloorTexture(int index) { return get(slotOf(index)); }
std::shared_ptr<eng::Texture> paintedWallTexture(int index) { return get(maze_look::kMaterialCount + slotOf(index)); }

}  // namespace corridors
