/*
 * Sends log lines through one replaceable, process-wide sink, which starts out writing to stderr.
 * A capture swaps in a sink that stores lines in itself and puts the earlier one back when
 * destroyed.
 */
#include "engine/log.h"

#include <cstdio>

namespace eng {
namespace {
void defaultSink(LogLevel level, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", level == LogLevel::Error ? "error" : "log", text.c_str());
}
LogSink& sink() {
  // Built on first use, so logging works even during static initialisation.
  static LogSink s = defaultSink;
  return s;
}
}  // namespace

void logInfo(const std::string& text) { sink()(LogLevel::Info, text); }
void logError(const std::string& text) { sink()(LogLevel::Error, text); }

LogSink setLogSink(LogSink s) {
  LogSink previous = sink();
  sink() = s ? std::move(s) : LogSink(defaultSink);
  return previous;
}

LogCapture::LogCapture() {
  // Lines go only into lines_, not on to the previous sink.
  previous_ = setLogSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}
LogCapture::~LogCapture() { setLogSink(previous_); }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}
// Compares whole lines, not substrings.
bool LogCapture::contains(const std::string& text) const {
  for (const auto& l : lines_)
    if (l.text == text) return true;
  return false;
}
bool LogCapture::containsError(const std::string& text) const {
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error && l.text == text) return true;
  return false;
}

}  // namespace eng
