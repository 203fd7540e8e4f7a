/*
 * Runs the game through the shell with each stream redirected to its own file, then reads both
 * back into a GameRun, from whose output the JSON states are parsed. Every run reuses one "run-io"
 * directory that is wiped first, so runs within a process must not overlap.
 */
#include "run_game.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::string freshDir(const std::string& name) {
  // The process id keeps test processes running side by side from wiping each other's directories.
  auto base = std::filesystem::temp_directory_path() / ("corridors-e2e-" + std::to_string(::getpid()));
  auto dir = base / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text) {
  std::string path = dir + "/" + name;
  std::ofstream(path) << text;
  return path;
}

GameRun runGame(const std::string& args, const std::string& env) {
  std::string dir = freshDir("run-io");
  std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
  std::string cmd = (env.empty() ? std::string() : env + " ") + std::string(CORRIDORS_BIN) + " " + args + " >" +
                    outPath + " 2>" + errPath;
  int status = std::system(cmd.c_str());
  GameRun r;
  // -1 means the shell could not be started or did not exit normally.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(outPath);
  r.err = slurp(errPath);
  return r;
}

std::vector<nlohmann::json> states(const std::string& out) {
  std::vector<nlohmann::json> all;
  std::istringstream in(out);
  // Other log lines are skipped; malformed JSON after the prefix throws.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("state: ", 0) == 0) all.push_back(nlohmann::json::parse(line.substr(7)));
  return all;
}

nlohmann::json lastState(const std::string& out) {
  std::vector<nlohmann::json> all = states(out);
  return all.empty() ? nlohmann::json() : all.back();
}
