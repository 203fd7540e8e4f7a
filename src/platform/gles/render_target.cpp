/*
 * Chooses per frame between the window and an off-screen target, and moves off-screen frames into
 * the window. init settles the sample count and records what the window offers. Then begin picks
 * the destination and binds it, the caller draws, and end resolves and copies if needed. The
 * direct flag set by begin steers end, samples and readPixels, so these describe the last frame
 * begun. Off-screen buffers are made on first need, kept while the size stays the same, and freed
 * once frames go straight to the window.
 */
#include "platform/gles/render_target.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace eng::gles {

// The context must be current, and any negative count means to choose by the renderer's name.
void RenderTarget::init(int samples, const std::string& name) {
  if (samples < 0) {
    // A software rasteriser pays for every sample in CPU time (4x costs more than a
    // whole frame of boxes): smooth edges only on a real GPU.
    bool software = false;
    for (const char* s : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
      software = software || name.find(s) != std::string::npos;
    samples = software ? 0 : 4;
  }
  GLint maxSamples = 0;
  gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // With a limit of 8, a wish for 16 becomes 8 and 4 stays 4. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp does not allow.
  wanted = std::clamp(samples, 0, std::max(0, static_cast<int>(maxSamples)));
  // The two queries below describe whichever framebuffer is bound, so the window's has to be bound
  // first.
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.GetIntegerv(GL_DEPTH_BITS, &windowDepthBits);
  gl.GetIntegerv(GL_SAMPLES, &windowSamples);
  // A window that multisamples by itself resolves at the swap: nothing for us to copy.
  if (windowSamples > 0 && wanted > 0) wanted = windowSamples;
}

bool RenderTarget::begin(int w, int h) {
  direct = !readable && canDrawToWindow();
  if (direct) {
    // The off-screen buffers would only hold memory while frames bypass them.
    if (fb.fbo) deleteTarget();
  } else if (!ensureTarget(w, h)) {
    return false;
  }
  // Needed even after a target was just made, since makeTarget leaves the window bound.
  gl.BindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : fb.fbo);
  return true;
}

void RenderTarget::end(int w, int h) {
  if (!direct) {
    // Resolving comes first, because present copies from the resolved buffer when there is one.
    resolve();
    present();
  }
  // A direct frame has no target to hold its size, so readPixels takes it from here.
  directSize = {w, h};
  hasFrame = true;
}

int RenderTarget::samples() const {
  if (direct) return windowSamples;
  return fb.fbo ? fb.samples : wanted;
}

// GL ignores zero names, so this also works on an empty or half-built target.
void RenderTarget::deleteTarget() {
  gl.DeleteFramebuffers(1, &fb.fbo);
  gl.DeleteRenderbuffers(1, &fb.color);
  gl.DeleteRenderbuffers(1, &fb.depth);
  gl.DeleteFramebuffers(1, &fb.resolveFbo);
  gl.DeleteRenderbuffers(1, &fb.resolveColor);
  fb = Target{};
}

// Replaces the current target. On failure nothing is left behind, and fb.fbo is 0 again.
bool RenderTarget::makeTarget(int w, int h, int samples) {
  deleteTarget();
  fb.width = w;
  fb.height = h;
  fb.samples = samples;
  auto storage = [&](GLuint rb, GLenum format, int s) {
    gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
    if (s > 0)
      gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, w, h);
    else
      gl.RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  };
  gl.GenFramebuffers(1, &fb.fbo);
  gl.GenRenderbuffers(1, &fb.color);
  gl.GenRenderbuffers(1, &fb.depth);
  storage(fb.color, GL_RGBA8, samples);
  storage(fb.depth, GL_DEPTH_COMPONENT24, samples);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fb.fbo);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.color);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.depth);
  bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    // Resolving straight into the window needs identical formats, which a window need
    // not have: resolve into our own single-sampled buffer, then copy.
    gl.GenFramebuffers(1, &fb.resolveFbo);
    gl.GenRenderbuffers(1, &fb.resolveColor);
    storage(fb.resolveColor, GL_RGBA8, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fb.resolveFbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.resolveColor);
    ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) deleteTarget();
  return ok;
}

bool RenderTarget::ensureTarget(int w, int h) {
  if (fb.fbo && fb.width == w && fb.height == h) return true;
  if (makeTarget(w, h, wanted)) return true;
  if (wanted > 0) {
    logError("renderer: no multisampled target; drawing without");
    // Stays at 0, so later frames and resizes do not try multisampling again.
    wanted = 0;
    if (makeTarget(w, h, 0)) return true;
  }
  logError("renderer: cannot make a render target");
  return false;
}

bool RenderTarget::canDrawToWindow() const {
  // A window with 4 samples is refused when none are wanted, and one without samples is refused
  // when some are.
  return windowDepthBits >= 16 && (wanted == 0 ? windowSamples == 0 : windowSamples > 0);
}

void RenderTarget::resolve() {
  if (fb.samples == 0) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, fb.resolveFbo);
  // A multisampled source needs equal rectangles on both sides, so this step cannot scale or flip.
  gl.BlitFramebuffer(0, 0, fb.width, fb.height, 0, 0, fb.width, fb.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::present() {
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo());
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.BlitFramebuffer(0, 0, fb.width, fb.height, 0, 0, fb.width, fb.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::readPixels(Image& out) {
  // No frame has been finished yet, or the off-screen buffers that held it are gone.
  if (!hasFrame || (!direct && !fb.fbo)) return false;
  const int w = direct ? directSize.x : fb.width, h = direct ? directSize.y : fb.height;
  std::vector<unsigned char> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  GLuint resolveFbo = 0, resolveColor = 0;
  if (direct && windowSamples > 0) {
    // A multisampled framebuffer cannot be read: resolve it into a plain one first.
    gl.GenFramebuffers(1, &resolveFbo);
    gl.GenRenderbuffers(1, &resolveColor);
    gl.BindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // Without window multisampling resolveFbo is still 0, which reads the window itself.
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, direct ? resolveFbo : finalFbo());
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (resolveFbo) {
    gl.DeleteFramebuffers(1, &resolveFbo);
    gl.DeleteRenderbuffers(1, &resolveColor);
  }
  out.width = w;
  out.height = h;
  out.rgba.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // GL delivers the bottom row first and the image wants the top one: with h = 3, output row 0
  // comes from row 2.
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(h - 1 - y) * stride],
                stride);
  return true;
}

}  // namespace eng::gles
