/*
 * Runs the game in an SDL window in two ways: playInWindow loops on measured time until the window
 * closes, and WindowDriver steps fixed 1/60 s frames for a script. The driver owns both the
 * platform and the run on it, and its other calls need an open() that succeeded, as they use both
 * without a test.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/drivers.h"
#include "app/frame_loop.h"
#include "engine/audio.h"
#include "engine/config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/sdl/window_platform.h"

namespace corridors {

namespace {

class WindowClock : public LoopClock {
 public:
  explicit WindowClock(eng::sdl::SdlPlatform& sdl) : sdl_(sdl) {}
  double now() override { return sdl_.now(); }
  // May sleep longer than asked; FrameLoop reads the clock again after a still wait for that
  // reason.
  void sleep(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

 private:
  eng::sdl::SdlPlatform& sdl_;
};

}  // namespace

void playInWindow(GameRun& run, eng::sdl::WindowPlatform& window) {
  eng::sdl::SdlPlatform& p = window.sdl();
  WindowClock clock(p);
  FrameLoopOptions options;
  options.hz = p.refreshRate();
  options.swapWaits = p.swapWaits();
  // Read once, so the config must be loaded before this call and later changes do not reach the
  // loop.
  options.statsEvery = eng::config().getInt("debug.frame_stats");
  options.startStats = eng::config().getBool("debug.start_stats");
  FrameLoop loop(run, window, clock, options);
  while (loop.turn()) {
  }
}

// `run` keeps a reference to `platform`, so it is declared second and destroyed first.
struct WindowDriver::Impl {
  std::unique_ptr<eng::sdl::WindowPlatform> platform;
  std::unique_ptr<GameRun> run;
};

WindowDriver::WindowDriver() : impl_(std::make_unique<Impl>()) {}
WindowDriver::~WindowDriver() {
  if (impl_ && impl_->platform) {
    if (eng::Engine::alive()) {  // not made again when the context was already torn down
      // The renderer and audio came from this platform, so the engine must let go of them before
      // it closes.
      eng::Engine::get().setRenderer(nullptr);
      eng::setAudio(nullptr);
    }
    impl_->platform->close();
  }
}

bool WindowDriver::open(int width, int height, const std::string& dataDir, bool scripted, std::string& error,
                        WindowSetup setup) {
  eng::sdl::WindowOptions opts;
  opts.width = width;
  opts.height = height;
  opts.readableFrames = setup.readableFrames;
  opts.vsync = setup.vsync;
  impl_->platform = std::make_unique<eng::sdl::WindowPlatform>(opts, dataDir, scripted);
  impl_->run = std::make_unique<GameRun>(*impl_->platform);
  // Opens the window, services, renderer and audio only; config and scenes are left to the caller.
  if (impl_->run->openPlatform(error)) return true;
  // The run goes before the platform it refers to. With the platform null, the destructor then has
  // nothing to close.
  impl_->run.reset();
  impl_->platform.reset();
  return false;
}

bool WindowDriver::frame() {
  paceForNetwork();
  return impl_->run->frame(ScriptRunner::kFrameSeconds);
}

void WindowDriver::setScreen(int width, int height) { impl_->platform->setScreenSize(width, height); }

bool WindowDriver::screenshot(const std::string& path, std::string& error) {
  return impl_->platform->screenshot(path, error);
}

}  // namespace corridors
