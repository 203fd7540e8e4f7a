#pragma once
// Where a frame is drawn: straight into the window's framebuffer when it has a depth
// buffer and the multisampling wanted, otherwise into an off-screen target (multisampled
// when wanted) that is resolved and copied to the window. Reads frames back.
#include <string>

#include <glm/glm.hpp>

#include "engine/image.h"
#include "platform/gles/gl_api.h"

namespace eng::gles {

class RenderTarget {
 public:
  explicit RenderTarget(GlApi& api) : gl(api) {}

  // Settles the multisampling from what was asked (negative: by the GPU's name), the
  // GPU's limit and the window's own framebuffer.
  void init(int samples, const std::string& rendererName);
  void release() { deleteTarget(); }

  // Binds the framebuffer the frame is drawn into; false when there is none.
  bool begin(int w, int h);
  // Shows a frame drawn off-screen in the window.
  void end(int w, int h);
  bool readPixels(Image& out);

  bool canDrawToWindow() const;
  int samples() const;
  int wantedSamples() const { return wanted; }

  bool readable = true;
  bool direct = false;  // the last frame was drawn into the window's framebuffer
  bool hasFrame = false;
  glm::ivec2 directSize{0};

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;     // drawn into (multisampled when samples > 0)
    GLuint resolveFbo = 0, resolveColor = 0;  // single-sampled copy when multisampled
    int width = 0, height = 0, samples = 0;
  };

  void deleteTarget();
  bool makeTarget(int w, int h, int samples);
  bool ensureTarget(int w, int h);
  GLuint finalFbo() const { return fb.samples > 0 ? fb.resolveFbo : fb.fbo; }
  void resolve();
  void present();

  GlApi& gl;
  Target fb;
  int wanted = 0;
  int windowDepthBits = 0, windowSamples = 0;
};

}  // namespace eng::gles
