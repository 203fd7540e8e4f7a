/*
 * Boils each frame down to counts and keeps only the latest. render() tallies each camera pass on
 * its own, so a pair drawn by two cameras makes two groups, and stats() derives the draw calls
 * from that tally.
 */
#include "platform/headless/recording_renderer.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/render/render_frame.h"

namespace eng::headless {

// Distinct mesh + material pairs, in an open-addressed table at least twice the items'
// size (kept between frames).
int RecordingRenderer::countGroups(const std::vector<DrawItem>& items) {
  // Doubling from 16 keeps the size a power of two, as the mask needs: 20 items give 64 slots. At
  // least half stay empty, so every probe ends.
  std::size_t size = 16;
  while (size < items.size() * 2) size *= 2;
  if (slots_.size() < size) slots_.resize(size);
  // Clears just the slots the mask can reach; a larger earlier pass may have left old pairs beyond
  // them.
  std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(size), Slot{});
  const std::size_t mask = size - 1;
  int groups = 0;
  for (const DrawItem& item : items) {
    const Slot key{item.mesh, item.material};
    std::size_t i = (std::hash<const void*>()(key.mesh) * 31u + std::hash<const void*>()(key.material)) & mask;
    while (slots_[i].mesh || slots_[i].material) {
      if (slots_[i].mesh == key.mesh && slots_[i].material == key.material) break;
      i = (i + 1) & mask;
    }
    if (slots_[i].mesh || slots_[i].material) continue;
    slots_[i] = key;
    ++groups;
  }
  return groups;
}

void RecordingRenderer::render(const RenderFrame& frame) {
  RecordedFrame r;
  r.width = frame.width;
  r.height = frame.height;
  r.cameras = static_cast<int>(frame.cameras.size());
  for (const CameraPass& pass : frame.cameras) {
    r.items += static_cast<int>(pass.items.size());
    r.groups += countGroups(pass.items);
  }
  for (const UiBatch& batch : frame.ui) {
    if (batch.vertices.empty()) continue;
    ++r.uiBatches;
    r.uiVertices += static_cast<int>(batch.vertices.size());
  }
  last_ = r;
}

RenderStats RecordingRenderer::stats() const {
  RenderStats s;
  // For 10 items in 3 groups and 2 UI batches: 5 calls with batching, 12 without.
  s.drawCalls = (batching_ ? last_.groups : last_.items) + last_.uiBatches;
  s.instances = last_.items;
  s.uiVertices = last_.uiVertices;
  return s;
}

}  // namespace eng::headless
