#pragma once
// Ways to run frames: headless (no window, no sound device) and in the window.
#include <memory>
#include <string>

#include "app/script_runner.h"

namespace corridors {

// A frame waits its real 1/60 s while HTTP downloads are pending (scripted runs only).
void paceForNetwork();

class HeadlessDriver : public FrameDriver {
 public:
  bool frame() override;
  void setScreen(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override;
};

struct WindowSetup {
  bool readableFrames = false;  // screenshots wanted: frames stay readable after the swap
  bool vsync = true;            // benchmarks turn it off so a driver cannot clamp their figures
};

// The desktop window. open() fails with a reason when no window can be made. A frame
// that looks like the last one is neither drawn nor presented; nor is any while the
// window is hidden or minimised.
class WindowDriver : public FrameDriver {
 public:
  WindowDriver();
  ~WindowDriver() override;
  bool open(int width, int height, const std::string& dataDir, bool scripted, std::string& error,
            WindowSetup setup = {});
  bool frame() override;  // fixed 1/60 s (scripted runs), as fast as they come
  void setScreen(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override;
  // Plays until the window closes, with measured frame times clamped to 0.1 s, paced to
  // the display's refresh rate where the swap does not wait for it.
  void play();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corridors
