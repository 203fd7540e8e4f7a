#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/drivers.h"
#include "app/frame_pacer.h"
#include "engine/audio.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/gles/gles_renderer.h"
#include "platform/openal/openal_audio_backend.h"
#include "platform/sdl/sdl_platform.h"

namespace corridors {

struct WindowDriver::Impl {
  eng::sdl::SdlPlatform platform;
  bool wasShown = true;

  // One step; drawn and presented only when the window shows and the picture changed.
  void step(float dt) {
    eng::Engine& e = eng::Engine::get();
    const bool shown = platform.shown();
    e.setRenderer(shown ? platform.renderer() : nullptr);
    if (platform.takeRedrawRequest() || (shown && !wasShown)) e.requestRedraw();
    wasShown = shown;
    e.step(dt);
    if (e.drewFrame()) platform.present();
  }
};

WindowDriver::WindowDriver() : impl_(std::make_unique<Impl>()) {}
WindowDriver::~WindowDriver() {
  if (impl_) {
    if (eng::Engine::alive()) {  // the app tears its context down before the window goes
      eng::Engine::get().setRenderer(nullptr);
      eng::setAudio(nullptr);
    }
    impl_->platform.close();
  }
}

bool WindowDriver::open(int width, int height, const std::string& dataDir, bool scripted, std::string& error,
                        WindowSetup setup) {
  eng::sdl::WindowOptions opts;
  opts.width = width;
  opts.height = height;
  opts.readableFrames = setup.readableFrames;
  opts.vsync = setup.vsync;
  if (!impl_->platform.open(opts, error)) return false;
  eng::Engine::get().setServices(impl_->platform.makeServices(dataDir, scripted));
  eng::Engine::get().setRenderer(impl_->platform.renderer());
  eng::Engine::get().requestRedraw();
  eng::setAudio(std::make_unique<platform::OpenALAudioBackend>());
  return true;
}

bool WindowDriver::frame() {
  if (!impl_->platform.pumpEvents(eng::input())) return false;
  paceForNetwork();
  impl_->step(ScriptRunner::kFrameSeconds);
  return true;
}

void WindowDriver::setScreen(int width, int height) { impl_->platform.setWindowSize(width, height); }

bool WindowDriver::screenshot(const std::string& path, std::string& error) {
  return impl_->platform.savePng(path, error);
}

void WindowDriver::play() {
  eng::sdl::SdlPlatform& p = impl_->platform;
  FramePacer pacer(p.refreshRate());
  // debug.frame_stats: a line now and then with what the window did.
  const double statsEvery = eng::config().getInt("debug.frame_stats");
  double statsFrom = p.now(), longest = 0;
  long long steppedFrom = eng::time().frame, drawnFrom = eng::Engine::get().framesDrawn();
  double last = p.now();
  while (p.pumpEvents(eng::input())) {
    double now = p.now();
    // A debugger pause or a return from the background must not make the game jump.
    float dt = static_cast<float>(std::clamp(now - last, 0.0, 0.1));
    last = now;
    impl_->step(dt);
    const double end = p.now();
    longest = std::max(longest, end - now);
    if (eng::Engine::get().drewFrame() && p.swapWaits()) {
      pacer.restart(end);
    } else {
      const double wait = pacer.delayAfterFrame(end);
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (statsEvery > 0 && end - statsFrom >= statsEvery) {
      const long long stepped = eng::time().frame, drawn = eng::Engine::get().framesDrawn();
      char line[160];
      std::snprintf(line, sizeof line, "frames: %lld stepped, %lld drawn in %.1f s, longest %.1f ms",
                    stepped - steppedFrom, drawn - drawnFrom, end - statsFrom, longest * 1000.0);
      eng::logInfo(line);
      statsFrom = end;
      steppedFrom = stepped;
      drawnFrom = drawn;
      longest = 0;
    }
  }
}

}  // namespace corridors
