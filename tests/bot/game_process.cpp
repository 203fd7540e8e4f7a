/*
 * Runs external programs as child processes and turns what they print into values that tests can
 * check. A run forks a child with its output sent to files, polls until it ends or its time is up,
 * then reads the files back and deletes their directory. Game scripts and the sqlite3 queries both
 * go through that path, and the line parsers work on the captured text afterwards. Failures are
 * reported in the returned structs, so callers must look at the exit code or the ok flag before
 * trusting the rest.
 */
#include "game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace bot {

namespace fs = std::filesystem;

const std::string& gameBinary() {
  static const std::string path = CORRIDORS_BIN;
  return path;
}

pid_t startProcess(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath) {
  // Built before the fork so the child need not allocate memory, which could deadlock if another
  // thread held the allocator's lock. The pointers borrow from argv, and execvp needs the closing
  // null.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = ::fork();
  // Returns in the parent, and also on a failed fork, where pid is -1.
  if (pid != 0) return pid;
  // The child: its own process group, so a kill reaches nothing else.
  ::setpgid(0, 0);
  int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int in = ::open("/dev/null", O_RDONLY);
  // 127 is also the code for a failed exec, so a program that cannot be started shows up as exit
  // code 127, not -1. _exit avoids running the parent's exit handlers or flushing its copied
  // buffers.
  if (out < 0 || err < 0 || in < 0) ::_exit(127);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  ::execvp(args[0], args.data());
  ::_exit(127);
}

ProcessResult waitProcess(pid_t pid, double timeoutSeconds) {
  ProcessResult r;
  if (pid < 0) return r;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    // With WNOHANG this gives 0 while the child is still running, which falls through to the
    // deadline check and a short sleep.
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return r;
    if (std::chrono::steady_clock::now() > deadline) {
      // After the kill, a blocking wait reaps the child and fills status, so a timed-out run
      // normally reports SIGKILL as its signal and keeps exit code -1.
      r.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

ProcessResult runProcess(const std::vector<std::string>& argv, double timeoutSeconds) {
  static std::atomic<int> serial{0};  // runs may start from several threads
  // The serial keeps parallel runs apart; freshDir wipes an existing directory, so a shared name
  // would delete another run's output.
  const std::string dir = freshDir("run-" + std::to_string(++serial));
  const std::string outPath = dir + "/out.txt", errPath = dir + "/err.txt";
  ProcessResult r = waitProcess(startProcess(argv, outPath, errPath), timeoutSeconds);
  r.out = readText(outPath);
  r.err = readText(errPath);
  fs::remove_all(dir);
  return r;
}

ProcessResult runGameScript(const std::string& dataDir, const std::string& script,
                            const std::vector<std::string>& extra, double timeoutSeconds) {
  std::vector<std::string> argv = {gameBinary(), "--headless", "--data-dir", dataDir, "--script", script};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return runProcess(argv, timeoutSeconds);
}

std::vector<nlohmann::json> stateLines(const std::string& out) {
  std::vector<nlohmann::json> states;
  std::istringstream in(out);
  // Parsing does not throw: a malformed state line becomes a discarded JSON value and still counts
  // as an entry. The 7 is the length of "state: ".
  for (std::string line; std::getline(in, line);)
    if (line.rfind("state: ", 0) == 0) states.push_back(nlohmann::json::parse(line.substr(7), nullptr, false));
  return states;
}

std::vector<std::string> errorLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("error: ", 0) == 0) lines.push_back(line);
  return lines;
}

std::string freshDir(const std::string& name) {
  // Asking for the same name twice in one process deletes what the first call's directory held.
  const fs::path dir = fs::temp_directory_path() / ("corridors-bot-" + std::to_string(::getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

std::string writeText(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is written out before a
  // child process is given the path.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string readText(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool haveSqliteCli() {
  ProcessResult r = runProcess({"sqlite3", "-version"}, 30);
  return r.exitCode == 0;
}

StoreRows readStoreWithCli(const std::string& dbPath) {
  StoreRows rows;
  ProcessResult check = runProcess({"sqlite3", "-batch", dbPath, "PRAGMA integrity_check"}, 60);
  if (check.exitCode != 0) {
    rows.error = "sqlite3 failed: " + check.err;
    return rows;
  }
  rows.integrity = check.out.substr(0, check.out.find('\n'));
  ProcessResult r = runProcess(
      {"sqlite3", "-batch", "-separator", "|", dbPath, "SELECT key, typeof(value), value FROM settings ORDER BY key"},
      60);
  if (r.exitCode != 0) {
    rows.error = "sqlite3 failed: " + r.err;
    return rows;
  }
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    // Splits at the first two bars only: "DAILY_DAYS|integer|2" has them at 10 and 18, giving the
    // key, the type and "2". Further bars stay in the value.
    const auto a = line.find('|'), b = line.find('|', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    const std::string key = line.substr(0, a), type = line.substr(a + 1, b - a - 1);
    if (type == "integer")
      rows.values[key] = std::stoll(line.substr(b + 1));
    else
      rows.nonIntegers.push_back(key);
  }
  // Means that both queries ran, not that the database is sound; integrity has to be checked
  // separately.
  rows.ok = true;
  return rows;
}

}  // namespace bot
