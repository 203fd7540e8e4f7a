#pragma once
// Scripted runs: one command per line, `#` starts a comment.
#include <string>
#include <vector>

namespace corridors {

struct ScriptCommand {
  int line = 0;
  std::string name;  // frames, wait, key, press, tap, swipe, touch, pinch, state, screen, screenshot, quit
  std::vector<std::string> words;  // the arguments as written
  std::vector<double> numbers;     // the numeric arguments, parsed
  std::string text;                // key name, object name, touch kind, file name
};

struct ScriptError {
  int line = 0;
  std::string reason;
  std::string message() const { return "script:" + std::to_string(line) + ": " + reason; }
};

// Parses the whole script first, so a bad line stops the run before anything happens.
bool parseScript(const std::string& source, std::vector<ScriptCommand>& out, ScriptError& error);

}  // namespace corridors
