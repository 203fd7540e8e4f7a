#pragma once
// eng::Renderer on OpenGL ES 3.0 / WebGL 2. Where the window's own framebuffer has a
// depth buffer and the multisampling wanted (none, or its own), the frame is drawn
// straight into it. Otherwise, or while frames must stay readable after the buffers are
// swapped (screenshots), it is drawn into an off-screen target (multisampled when
// wanted), resolved and copied to the window.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace eng::gles {

class GlesRenderer : public Renderer {
 public:
  using GetProc = void* (*)(const char* name);

  GlesRenderer();
  // Releases every GL object: the context must still be current.
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  // Loads the entry points and builds the shaders in the current context. `samples` is the
  // multisampling wanted (clamped to what the GPU offers; 0 for none; negative: 4 on a GPU,
  // none on a software rasteriser).
  bool init(GetProc getProc, int samples, std::string& error);

  void render(const RenderFrame& frame) override;
  // True (the default): frames are drawn off-screen and copied, so readPixels works after
  // a swap. False: drawn straight into the window where it can take them; readPixels then
  // reads the window's back buffer, which holds the frame only until the next swap.
  void setReadableFrames(bool readable);
  bool drawsToWindow() const;  // the last frame went straight into the window
  bool readPixels(Image& out) override;
  RenderStats stats() const override;
  void setBatching(bool on) override;
  bool keepsLastFrame() const override { return true; }
  bool warmUp() override;
  bool batching() const;

  // Blocks until the GPU has finished the frame (benchmarks).
  void finish();
  int samples() const;  // multisampling in use
  // Cached GPU copies (tests check that stale ones go).
  std::size_t cachedTextures() const;
  std::size_t cachedMeshes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::gles
