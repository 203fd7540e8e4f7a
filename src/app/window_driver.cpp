/*
 * Runs the game in a window, either in real time through playInWindow or one fixed step at a time
 * through WindowDriver for scripts. The real-time loop measures each frame, hands the clamped time
 * to GameRun and then either lets the swap set the pace or sleeps for what FramePacer returns.
 * WindowDriver owns the platform and the run built on it; open must succeed before frame,
 * setScreen or screenshot, which use them unchecked.
 */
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
#include "platform/sdl/window_platform.h"

namespace corridors {

void playInWindow(GameRun& run, eng::sdl::WindowPlatform& window) {
  eng::sdl::SdlPlatform& p = window.sdl();
  FramePacer pacer(p.refreshRate());
  // debug.frame_stats: a line now and then with what the window did.
  const double statsEvery = eng::config().getInt("debug.frame_stats");
  double statsFrom = p.now(), longest = 0;
  long long steppedFrom = eng::time().frame, drawnFrom = eng::Engine::get().framesDrawn();
  double last = p.now();
  for (;;) {
    // Measured from start to start, so dt takes in the previous frame's sleep.
    const double now = p.now();
    const float dt = GameRun::clampFrameSeconds(now - last);
    last = now;
    if (!run.frame(dt)) break;
    const double end = p.now();
    // Taken before the sleep, so the pacer's wait is left out.
    longest = std::max(longest, end - now);
    // A waiting swap has already spent the period; sleeping as well would hold the frame back
    // twice.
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

// run holds a reference to the platform; declared second, it is destroyed first.
struct WindowDriver::Impl {
  std::unique_ptr<eng::sdl::WindowPlatform> platform;
  std::unique_ptr<GameRun> run;
};

WindowDriver::WindowDriver() : impl_(std::make_unique<Impl>()) {}
WindowDriver::~WindowDriver() {
  if (impl_ && impl_->platform) {
    if (eng::Engine::alive()) {  // not made again when the context was already torn down
      // The engine lets go of the renderer and audio before the platform closes under them.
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
  if (impl_->run->openPlatform(error)) return true;
  // The run goes before the platform it refers to. An empty platform also tells the destructor
  // there is nothing to close.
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
