#include "platform/headless/recording_renderer.h"

#include <algorithm>

#include "engine/render/render_frame.h"

namespace eng::headless {

void RecordingRenderer::render(const RenderFrame& frame) {
  RecordedFrame r;
  r.width = frame.width;
  r.height = frame.height;
  r.cameras = static_cast<int>(frame.cameras.size());
  for (const CameraPass& pass : frame.cameras) {
    r.items += static_cast<int>(pass.items.size());
    pairs_.clear();
    for (const DrawItem& item : pass.items) pairs_.emplace_back(item.mesh, item.material);
    std::sort(pairs_.begin(), pairs_.end());
    r.groups += static_cast<int>(std::unique(pairs_.begin(), pairs_.end()) - pairs_.begin());
  }
  for (const UiBatch& batch : frame.ui) {
    if (batch.vertices.empty()) continue;
    ++r.uiBatches;
    r.uiVertices += static_cast<int>(batch.vertices.size());
  }
  last_ = r;
  ++frames_;
}

RenderStats RecordingRenderer::stats() const {
  RenderStats s;
  s.drawCalls = (batching_ ? last_.groups : last_.items) + last_.uiBatches;
  s.instances = last_.items;
  s.uiVertices = last_.uiVertices;
  return s;
}

}  // namespace eng::headless
