#pragma once
// The headless renderer: no GPU, it records what each frame would draw, so the render
// step (gathering, frame skipping) runs in headless runs and tests as it does on screen.
#include <cstdint>
#include <vector>

#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"

namespace eng::headless {

// What one drawn frame held.
struct RecordedFrame {
  int width = 0, height = 0;
  int cameras = 0;
  int items = 0;   // mesh draws over all camera passes
  int groups = 0;  // of those, distinct mesh + material pairs per pass (instanced batches)
  int uiBatches = 0;
  int uiVertices = 0;
};

class RecordingRenderer : public Renderer {
 public:
  void render(const RenderFrame& frame) override;
  bool readPixels(Image&) override { return false; }
  // As a screen would count them: a call per batch (or per item without batching), one
  // per non-empty UI batch.
  RenderStats stats() const override;
  void setBatching(bool on) override { batching_ = on; }
  // Like a screen: a frame that looks like the last one is not drawn again.
  bool keepsLastFrame() const override { return true; }

  const RecordedFrame& last() const { return last_; }

 private:
  RecordedFrame last_;
  bool batching_ = true;
  struct Slot {
    const void* mesh = nullptr;
    const void* material = nullptr;
  };
  int countGroups(const std::vector<DrawItem>& items);
  // Kept between frames so a steady frame allocates nothing.
  std::vector<Slot> slots_;
};

}  // namespace eng::headless
