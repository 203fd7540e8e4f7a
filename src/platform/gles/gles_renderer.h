#pragma once
// eng::Renderer on OpenGL ES 3.0 / WebGL 2. The frame is drawn into an off-screen target
// (multisampled when available) and copied to the window, so the last frame can still be
// read back after the window's buffers have been swapped.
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
  bool readPixels(Image& out) override;
  RenderStats stats() const override;
  void setBatching(bool on) override;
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
