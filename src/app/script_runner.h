#pragma once
// Executes a parsed script against the running game, one fixed 1/60 s frame at a time.
#include <functional>
#include <string>
#include <vector>

#include "app/script.h"

namespace corridors {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual bool frame() = 0;  // one frame; false when the window was closed
  virtual void setScreen(int width, int height) = 0;
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(FrameDriver& driver, std::function<void(const std::string&)> print)
      : driver_(driver), print_(std::move(print)) {}
  // Returns the exit code: 0 at the end or `quit`, 2 on a failing line (reported as script:LINE: reason).
  int run(const std::vector<ScriptCommand>& commands);
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

 private:
  bool frames(long long n);
  bool exec(const ScriptCommand& c, std::string& error, bool& quit);
  FrameDriver& driver_;
  std::function<void(const std::string&)> print_;
};

}  // namespace corridors
