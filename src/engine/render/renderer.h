#pragma once
#include <string>

// Image: see engine/image.h
namespace eng {
struct Image;
}
#include "engine/render/render_frame.h"

namespace eng {

struct RenderStats {
  int drawCalls = 0;
  int instances = 0;
  int uiVertices = 0;
};

// The backend that puts a RenderFrame on screen (GL ES 3 / WebGL 2), or records it (headless).
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const RenderFrame& frame) = 0;
  // The last rendered frame as RGBA, rows top to bottom. False where nothing is rendered.
  virtual bool readPixels(Image& out) = 0;
  virtual RenderStats stats() const = 0;
  // Draw one call per item instead of batching (benchmarks compare both).
  virtual void setBatching(bool on) = 0;
  // A screen keeps showing the last frame drawn, so a frame that looks the same need not
  // reach it. A renderer that records every frame says no.
  virtual bool keepsLastFrame() const { return false; }
  // Called on a frame that drew nothing: does a little of what the first frames of a scene
  // would otherwise pay for (a driver building its shaders). True while more is left.
  virtual bool warmUp() { return false; }
};

}  // namespace eng
