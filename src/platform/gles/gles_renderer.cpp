// The GL ES 3 renderer: wires the programs, the GPU caches, the render target, the draw
// passes and the warm-up together, and runs a frame through them.
#include "platform/gles/gles_renderer.h"

#include <cstdio>

#include "engine/image.h"
#include "engine/log.h"
#include "platform/gles/draw_passes.h"
#include "platform/gles/gl_api.h"
#include "platform/gles/gpu_cache.h"
#include "platform/gles/render_target.h"
#include "platform/gles/shader_programs.h"
#include "platform/gles/warm_up.h"

namespace eng::gles {

// Declaration order matters: the helpers take references to the members above them, so gl comes
// first and passes and warm come after what they use. Destruction runs the other way round.
struct GlesRenderer::Impl {
  GlApi gl;
  bool ready = false;
  bool loggedGlError = false;
  ShaderPrograms programs{gl};
  GpuCache cache{gl};
  RenderTarget target{gl};
  DrawPasses passes{gl, programs, cache};
  WarmUp warm{gl, programs, cache, target};

  ~Impl() { release(); }

  void release() {
    // Without a finished init the GL pointers may still be null, so nothing may be called through
    // them. Clearing the flag at the end also makes a second call harmless, as when a release is
    // followed by the destructor.
    if (!ready) return;
    cache.release();
    target.release();
    programs.release();
    ready = false;
  }

  bool init(GetProc getProc, int samples, std::string& error) {
    // The order is fixed: building shaders and making the white texture both call through the
    // table that load fills.
    if (!gl.load(getProc, error)) return false;
    if (!programs.build(error)) return false;
    cache.init();

    auto str = [&](GLenum e) {
      const GLubyte* s = gl.GetString(e);
      return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    const std::string name = str(GL_RENDERER);
    target.init(samples, name);
    const int wanted = target.wantedSamples();
    logInfo("GL renderer: " + name + "; " + str(GL_VERSION) + "; " +
            (wanted > 0 ? std::to_string(wanted) + "x MSAA" : std::string("no MSAA")) +
            (target.canDrawToWindow() ? "" : "; drawn off-screen"));
    // Set last, so a failed init leaves render, readPixels and finish doing nothing.
    ready = true;
    return true;
  }

  void render(const RenderFrame& frame) {
    // Reset ahead of the early returns, so a skipped frame does not report the counts of the one
    // before.
    passes.stats = RenderStats{};
    if (!ready || frame.width <= 0 || frame.height <= 0) return;
    // Comes before any drawing, because cache entries are stamped with this number when they are
    // used.
    cache.beginFrame();
    if (!target.begin(frame.width, frame.height)) return;
    gl.Viewport(0, 0, frame.width, frame.height);
    // glClear obeys the colour and depth masks, so a mask left off by the previous frame would
    // keep old contents in place.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearDepthf(1.0f);
    if (frame.cameras.empty()) {
      // Nothing looks at the scene: the sky colour, not last frame's leftovers.
      gl.ClearColor(0.118f, 0.129f, 0.251f, 1.0f);
      gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.cameras) {
      passes.background(pass);
      passes.scene(pass, frame.light);
    }
    passes.drawUi(frame);
    target.end(frame.width, frame.height);
    // Runs after the passes have stamped what they drew, so entries in use count as fresh.
    cache.sweep();
    // Now and then only: in a browser every query waits for the GPU process.
    const long long frameNo = cache.frame();
    // Checks frames 1, 2 and 3, then 300, 600 and so on, until one error has been logged.
    if (loggedGlError || (frameNo > 3 && frameNo % 300 != 0)) return;
    GLenum err = gl.GetError();
    if (err != GL_NO_ERROR) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "GL error 0x%04X", static_cast<unsigned>(err));
      logError(buf);
      loggedGlError = true;
    }
  }
};

GlesRenderer::GlesRenderer() : impl_(std::make_unique<Impl>()) {}
GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::init(GetProc getProc, int samples, std::string& error) {
  // Frees the objects of an earlier init before new ones take their place.
  impl_->release();
  return impl_->init(getProc, samples, error);
}

void GlesRenderer::render(const RenderFrame& frame) { impl_->render(frame); }
bool GlesRenderer::warmUp() { return impl_->warm.step(impl_->ready); }
bool GlesRenderer::readPixels(Image& out) { return impl_->ready && impl_->target.readPixels(out); }
RenderStats GlesRenderer::stats() const { return impl_->passes.stats; }
void GlesRenderer::setBatching(bool on) { impl_->passes.batching = on; }
void GlesRenderer::setReadableFrames(bool readable) { impl_->target.readable = readable; }
bool GlesRenderer::drawsToWindow() const { return impl_->target.direct; }
bool GlesRenderer::batching() const { return impl_->passes.batching; }
void GlesRenderer::finish() {
  if (impl_->ready) impl_->gl.Finish();
}
int GlesRenderer::samples() const { return impl_->target.samples(); }
std::size_t GlesRenderer::cachedTextures() const { return impl_->cache.textureCount(); }
std::size_t GlesRenderer::cachedMeshes() const { return impl_->cache.meshCount(); }

}  // namespace eng::gles
