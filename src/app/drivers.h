#pragma once
// Ways to run frames for a script or a benchmark: on any platform, and in the window.
#include <memory>
#include <string>

#include "app/game_run.h"
#include "app/script_runner.h"

namespace eng::sdl {
class WindowPlatform;
}

namespace corridors {

// A frame waits its real 1/60 s while HTTP downloads are pending (scripted runs only).
void paceForNetwork();

// Fixed 1/60 s frames of a started run, on whatever platform it stands; background jobs
// finish at a fixed frame (Engine::fixedFrameJobs).
class PlatformDriver : public FrameDriver {
 public:
  PlatformDriver(GameRun& run, eng::Platform& platform) : run_(run), platform_(platform) {}
  bool frame() override;
  void setScreen(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override;

 private:
  GameRun& run_;
  eng::Platform& platform_;
};

struct WindowSetup {
  bool readableFrames = false;  // screenshots wanted: frames stay readable after the swap
  bool vsync = true;            // benchmarks turn it off so a driver cannot clamp their figures
};

// Plays in the window until it closes, with measured frame times, paced to the display's
// refresh rate where the swap does not wait for it. A frame that looks like the last one
// is neither drawn nor presented; nor is any while the window is hidden or minimised.
void playInWindow(GameRun& run, eng::sdl::WindowPlatform& window);

// The desktop window for benchmarks that build their own game: open() opens the window
// and hands it to the engine, failing with a reason when no window can be made.
class WindowDriver : public FrameDriver {
 public:
  WindowDriver();
  ~WindowDriver() override;
  bool open(int width, int height, const std::string& dataDir, bool scripted, std::string& error,
            WindowSetup setup = {});
  bool frame() override;  // fixed 1/60 s
  void setScreen(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corridors
