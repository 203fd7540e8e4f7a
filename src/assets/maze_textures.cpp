#include "assets/maze_textures.h"

#include <array>
#include <future>

#include "assets/look_palette.h"
#include "assets/maze_assets.h"
#include "engine/context_slots.h"

namespace corridors {

namespace {

using Set = std::array<std::shared_ptr<eng::Texture>, 2 * maze_look::kMaterialCount>;  // floors, then walls

std::shared_ptr<eng::Texture> paintOne(int slot, const LookPalette& palette) {
  return slot < maze_look::kMaterialCount ? makeFloorTexture(slot, palette)
                                          : makeWallTexture(slot - maze_look::kMaterialCount, palette);
}

// On the worker: nothing of the context but the palette copied for it.
Set paintAll(LookPalette palette) {
  Set s;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) s[static_cast<std::size_t>(i)] = paintOne(i, palette);
  return s;
}

// The current context's textures. The worker's future goes first when the context is torn
// down, and waits for the worker to finish.
struct TextureCache {
  Set painted;
  std::future<Set> preparing;
};
TextureCache& cache() { return eng::contextSlots().get<TextureCache>(); }
std::future<Set>& preparing() { return cache().preparing; }
Set& painted() { return cache().painted; }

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
  if (!t) t = paintOne(slot, lookPalette());
  return t;
}

int slotOf(int index) { return levelMaterialIndex(index); }

}  // namespace

void prepareMazeTexturesInBackground() {
  if (!preparing().valid() && !painted()[0]) preparing() = std::async(std::launch::async, paintAll, lookPalette());
}

bool paintNextMazeTexture() {
  if (preparing().valid()) return false;
  for (std::size_t i = 0; i < painted().size(); ++i)
    if (!painted()[i]) {
      painted()[i] = paintOne(static_cast<int>(i), lookPalette());
      return i + 1 < painted().size();
    }
  return false;
}

std::shared_ptr<eng::Texture> paintedFloorTexture(int index) { return get(slotOf(index)); }
std::shared_ptr<eng::Texture> paintedWallTexture(int index) { return get(maze_look::kMaterialCount + slotOf(index)); }

}  // namespace corridors
