#pragma once
// Plain and error log lines. Where they go is set by the platform:
// stderr in the window, stdout in scripted runs, a capture in tests.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void logInfo(const std::string& text);
void logError(const std::string& text);

// Replaces the sink; returns the previous one. An empty sink restores the default (stderr).
LogSink setLogSink(LogSink sink);

// Collects every line while alive (tests), then restores the previous sink.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> texts() const;  // every line's text, in order
  bool contains(const std::string& text) const;
  bool containsError(const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink previous_;
};

}  // namespace eng
