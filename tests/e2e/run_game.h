#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

// Runs the corridors binary with the given arguments (already shell-quoted where needed).
// `env` prefixes the command (e.g. "ASAN_OPTIONS=detect_leaks=0" for a windowed run: Mesa
// and libdbus leak at exit).
GameRun runGame(const std::string& args, const std::string& env = "");
// A fresh empty directory under the test temp dir.
std::string freshDir(const std::string& name);
std::string writeFile(const std::string& dir, const std::string& name, const std::string& text);
// Every `state: ` line of a run's output, parsed, in order; the last one (null if none).
std::vector<nlohmann::json> states(const std::string& out);
nlohmann::json lastState(const std::string& out);
