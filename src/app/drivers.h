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

// The desktop window. open() fails with a reason when no window can be made.
class WindowDriver : public FrameDriver {
 public:
  WindowDriver();
  ~WindowDriver() override;
  bool open(int width, int height, const std::string& dataDir, bool scripted, std::string& error);
  bool frame() override;  // fixed 1/60 s (scripted runs)
  void setScreen(int width, int height) override;
  bool screenshot(const std::string& path, std::string& error) override;
  // Plays until the window closes, with measured frame times clamped to 0.1 s.
  void play();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace corridors
